#pragma once

#include "grammar.h"
#include "long_line_guard.h"

#include <QtGlobal>

#include <string_view>
#include <vector>

// Where a scan stands at a line start: the open modes, outermost first, and how many steps in a row
// it has made there without moving. Two equal states scan the same text the same way.
struct ScanState {
    std::vector<quint16> modes{0};
    int stalledSteps = 0;

    bool operator==(const ScanState&) const = default;
};

// Receives the text in order, each byte exactly once, cut into runs that share one class nesting.
class RunSink {
public:
    virtual ~RunSink() = default;
    virtual void addRun(qsizetype start, qsizetype end, int nesting) = 0;
};

// The mode engine over UTF-8 text. It can stop at any line start and later resume from the state it
// had there, which lets an editor re-highlight from an edited line instead of from the top.
class ModeScanner {
public:
    explicit ModeScanner(const Grammar& grammar);
    ~ModeScanner();
    ModeScanner(const ModeScanner&) = delete;
    ModeScanner& operator=(const ModeScanner&) = delete;

    const Grammar& grammar() const { return _grammar; }

    // Begins at pos, a line start (or 0), in the given state. The text must outlive the scan.
    void start(std::string_view text, qsizetype pos, const ScanState& state = {});
    // Reports every byte before limit, handling each match that starts before it.
    void scanTo(qsizetype limit, RunSink& sink);
    // True when the last scanTo stopped exactly at its limit; false when a match ran past it.
    bool isAtLimit() const { return _pos <= _limit; }
    // The state to resume from at the last limit; meaningful only when isAtLimit().
    ScanState state() const;

private:
    enum class LexemeKind { none, begin, end, illegal, skip };
    struct Lexeme {
        LexemeKind kind = LexemeKind::none;
        qsizetype start = 0;
        qsizetype end = 0;
        int child = -1;  // the mode index, for a begin
    };
    struct Frame {
        int mode;
        int nesting;
    };

    Lexeme findNext();
    // Runs the mode's scanner from _pos over the text up to subjectEnd; returns what PCRE2 returns.
    int search(const CompiledMode& mode, qsizetype subjectEnd);
    Lexeme skipRestOfLine() const;
    void apply(const Lexeme& lexeme, RunSink& sink);
    void openMode(const Lexeme& lexeme, RunSink& sink);
    void flushOwnText(qsizetype end, RunSink& sink);
    void emitText(qsizetype start, qsizetype end, int nesting, const KeywordSet& keywords, RunSink& sink);
    qsizetype nextCodePoint(qsizetype pos) const;

    const Grammar& _grammar;
    std::string_view _text;
    LongLineGuard _longLines;
    std::vector<Frame> _frames;
    qsizetype _pos = 0;          // where the next search starts
    qsizetype _ownTextStart = 0; // text from here to _pos belongs to the innermost mode, not yet reported
    qsizetype _limit = 0;
    int _stalledSteps = 0;
    Lexeme _next;
    bool _hasNext = false;
    pcre2_match_data* _matchData = nullptr;
    pcre2_match_context* _matchContext = nullptr;
    pcre2_jit_stack* _jitStack = nullptr;
};
