// libFuzzer target for the mode engine over both grammars. Besides crashes and sanitizer reports it
// checks two promises: the runs cover the text exactly, and scanning resumed at a line start from
// the state saved there gives the same runs as one scan from the top (what the editor relies on).
#include "grammars.h"
#include "highlighted_text.h"
#include "mode_scanner.h"

#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// One span reported by a scanner over the raw bytes, with its nesting level.
struct Run {
    qsizetype start;
    qsizetype end;
    int nesting;
    bool operator==(const Run&) const = default;
};

class Collector : public RunSink {
public:
    // Adjacent runs with the same nesting are merged, so a resumed scan and a straight scan
    // compare equal even if they report pieces at different boundaries.
    void addRun(qsizetype start, qsizetype end, int nesting) override
    {
        if (!runs.empty() && runs.back().end == start && runs.back().nesting == nesting)
            runs.back().end = end;
        else
            runs.push_back({start, end, nesting});
    }
    std::vector<Run> runs;
};

// Aborting turns a broken promise into a crash that the fuzzer records.
void require(bool condition)
{
    if (!condition)
        std::abort();
}

// A line starts after each LF and after each CR not followed by LF, so "a\r\nb" gives starts 0 and
// 3.
std::vector<qsizetype> lineStarts(std::string_view text)
{
    std::vector<qsizetype> starts{0};
    for (qsizetype pos = 0; pos < static_cast<qsizetype>(text.size()); ++pos)
        if (text[pos] == '\n' || (text[pos] == '\r' && (pos + 1 >= static_cast<qsizetype>(text.size()) || text[pos + 1] != '\n')))
            starts.push_back(pos + 1);
    return starts;
}

void checkCoverage(const Grammar& grammar, const QString& text)
{
    const HighlightedText highlighted = highlightText(grammar, text);
    int covered = 0;
    for (const HighlightRun& run : highlighted.runs) {
        require(run.start == covered && run.end > run.start);
        covered = run.end;
    }
    require(covered == text.size());
}

// pick, the input's first byte, chooses which saved line start to resume from.
void checkResume(const Grammar& grammar, std::string_view text, size_t pick)
{
    const std::vector<qsizetype> starts = lineStarts(text);
    const qsizetype size = static_cast<qsizetype>(text.size());
    ModeScanner whole(grammar);
    Collector all;
    whole.start(text, 0);
    std::vector<std::pair<qsizetype, ScanState>> checkpoints;
    for (size_t line = 1; line < starts.size(); ++line) {
        whole.scanTo(starts[line], all);
        if (whole.isAtLimit())
            checkpoints.emplace_back(starts[line], whole.state());
    }
    whole.scanTo(size, all);
    if (checkpoints.empty())
        return;

    // Resuming from this saved state must reproduce the straight scan's runs from that line start
    // onwards.
    const auto& [from, state] = checkpoints[pick % checkpoints.size()];
    ModeScanner resumed(grammar);
    Collector rest;
    resumed.start(text, from, state);
    resumed.scanTo(size, rest);

    std::vector<Run> expected;
    // Runs that end at or before from are dropped, and one that straddles it is cut to start
    // there.
    for (Run run : all.runs) {
        if (run.end <= from)
            continue;
        run.start = std::max(run.start, from);
        expected.push_back(run);
    }
    require(rest.runs == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Coverage is checked on the decoded text, and resuming on the raw bytes.
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    for (const Grammar* grammar : {&tigerGrammar(), &javaGrammar()}) {
        checkCoverage(*grammar, text);
        checkResume(*grammar, bytes, size > 0 ? data[0] : 0);
    }
    return 0;
}
