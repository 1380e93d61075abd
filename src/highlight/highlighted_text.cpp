#include "highlighted_text.h"

#include "mode_scanner.h"
#include "utf8_text.h"

namespace {

// Collects runs in byte offsets, joining neighbours of one nesting.
class RunCollector : public RunSink {
public:
    void addRun(qsizetype start, qsizetype end, int nesting) override
    {
        if (!runs.empty() && runs.back().nesting == nesting && runs.back().end == start)
            runs.back().end = static_cast<int>(end);
        else
            runs.push_back({static_cast<int>(start), static_cast<int>(end), nesting});
    }

    std::vector<HighlightRun> runs;
};

} // namespace

HighlightedText highlightText(const Grammar& grammar, const QString& text)
{
    const Utf8Text utf8(text);
    RunCollector collector;
    // Runs average a few bytes in code; reserving spares the copies of a growing vector.
    collector.runs.reserve(utf8.bytes().size() / 2 + 16);
    ModeScanner scanner(grammar);
    scanner.start(utf8.bytes(), 0);
    scanner.scanTo(static_cast<qsizetype>(utf8.bytes().size()), collector);

    if (!utf8.hasOneBytePerPosition()) {
        Utf8Text::Positions positions(text);
        for (HighlightRun& run : collector.runs) {
            run.start = static_cast<int>(positions.at(run.start));
            run.end = static_cast<int>(positions.at(run.end));
        }
    }
    return {&grammar, std::move(collector.runs)};
}
