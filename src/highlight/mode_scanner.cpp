#include "mode_scanner.h"

#include "text_bytes.h"

#include <algorithm>
#include <limits>

using text_bytes::isLineBreak;
using text_bytes::isWordByte;

namespace {

// Deeper nesting only comes from a grammar whose modes contain themselves; the begin is then read as
// plain text of the innermost mode.
constexpr size_t maxOpenModes = 64;
// Steps that neither consume text nor can go on for ever: each opens or closes one mode at the
// same place. Past this many the engine takes one character as plain text and goes on.
constexpr int maxStalledSteps = 2 * maxOpenModes + 2;
// Bounds the work a search may spend at one start position. Real code needs a few dozen steps; a
// long run of bare words (a word list read as Java) makes the method pattern retry across lines and
// would take seconds. A search that hits the bound leaves the rest of its line uncoloured.
constexpr uint32_t matchLimit = 1000;
constexpr size_t jitStackStart = 32 * 1024;
constexpr size_t jitStackMax = 1024 * 1024;

constexpr qsizetype nowhere = std::numeric_limits<qsizetype>::max();

} // namespace

ModeScanner::ModeScanner(const Grammar& grammar) : _grammar(grammar)
{
    // Groups don't capture in the scanners, so only the whole match is wanted.
    _matchData = pcre2_match_data_create(1, nullptr);
    _matchContext = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(_matchContext, matchLimit);
    _jitStack = pcre2_jit_stack_create(jitStackStart, jitStackMax, nullptr);
    pcre2_jit_stack_assign(_matchContext, nullptr, _jitStack);
}

ModeScanner::~ModeScanner()
{
    pcre2_jit_stack_free(_jitStack);
    pcre2_match_context_free(_matchContext);
    pcre2_match_data_free(_matchData);
}

void ModeScanner::start(std::string_view text, qsizetype pos, const ScanState& state)
{
    _text = text;
    _longLines.reset(text);
    _frames.clear();
    for (quint16 mode : state.modes) {
        if (mode >= _grammar.modeCount())
            break;
        const int outer = _frames.empty() ? 0 : _frames.back().nesting;
        _frames.push_back({mode, _grammar.nestingOf(mode, outer)});
    }
    if (_frames.empty() || _frames.front().mode != 0)
        _frames.assign(1, {0, _grammar.nestingOf(0, 0)});
    _pos = _ownTextStart = _limit = pos;
    _stalledSteps = state.stalledSteps;
    _hasNext = false;
}

void ModeScanner::scanTo(qsizetype limit, RunSink& sink)
{
    _limit = limit;
    while (true) {
        if (!_hasNext) {
            _next = findNext();
            _hasNext = true;
        }
        if (_next.start >= limit)
            break;
        _hasNext = false;
        apply(_next, sink);
    }
    flushOwnText(limit, sink);
}

ScanState ModeScanner::state() const
{
    ScanState state;
    state.modes.clear();
    for (const Frame& frame : _frames)
        state.modes.push_back(static_cast<quint16>(frame.mode));
    state.stalledSteps = _pos == _limit ? _stalledSteps : 0;
    return state;
}

ModeScanner::Lexeme ModeScanner::findNext()
{
    const LongLineGuard::Stretch longLine = _longLines.nextLongLine(_pos);
    if (longLine.start <= _pos && _pos < longLine.end)
        return {LexemeKind::skip, _pos, longLine.end};
    // Only reachable at the end of the text, where nothing is left to take.
    if (_stalledSteps > maxStalledSteps)
        return {LexemeKind::none, nowhere, nowhere};
    const CompiledMode& mode = _grammar.mode(_frames.back().mode);
    const int found = search(mode, longLine.start);
    if (found == PCRE2_ERROR_NOMATCH) {
        if (mode.endsImplicitly)
            return {LexemeKind::end, _pos, _pos};
        if (longLine.start < longLine.end)
            return {LexemeKind::skip, longLine.start, longLine.end};
        return {LexemeKind::none, nowhere, nowhere};
    }
    if (found < 0)
        return skipRestOfLine();
    const PCRE2_SIZE* match = pcre2_get_ovector_pointer(_matchData);
    Lexeme lexeme{LexemeKind::begin, static_cast<qsizetype>(match[0]), static_cast<qsizetype>(match[1])};
    const int alternative = CompiledMode::matchedAlternative(_matchData);
    if (alternative == mode.endAlternative)
        lexeme.kind = LexemeKind::end;
    else if (alternative == mode.illegalAlternative)
        lexeme.kind = LexemeKind::illegal;
    else
        lexeme.child = mode.children[alternative];
    return lexeme;
}

int ModeScanner::search(const CompiledMode& mode, qsizetype subjectEnd)
{
    if (mode.scanner.isNull())
        return PCRE2_ERROR_NOMATCH;
    const std::string_view subject = _text.substr(0, subjectEnd);
    if (!mode.startFilter)
        return mode.scanner.match(subject, _pos, _matchData, _matchContext);
    // A mode that ends implicitly only asks whether something begins right here.
    const qsizetype last = mode.endsImplicitly ? std::min(_pos + 1, subjectEnd) : subjectEnd;
    const StartFilter& filter = *mode.startFilter;
    for (qsizetype pos = filter.nextCandidate(_text, _pos, _pos, last); pos < last;
         pos = filter.nextCandidate(_text, _pos, pos + 1, last)) {
        const int found = mode.scanner.match(subject, pos, _matchData, _matchContext);
        if (found != PCRE2_ERROR_NOMATCH)
            return found;
    }
    return PCRE2_ERROR_NOMATCH;
}

ModeScanner::Lexeme ModeScanner::skipRestOfLine() const
{
    const qsizetype size = static_cast<qsizetype>(_text.size());
    qsizetype end = _pos;
    while (end < size && !isLineBreak(_text[end]))
        ++end;
    return {LexemeKind::skip, _pos, end == _pos ? nextCodePoint(_pos) : end};
}

void ModeScanner::apply(const Lexeme& lexeme, RunSink& sink)
{
    const qsizetype before = _pos;
    switch (lexeme.kind) {
    case LexemeKind::begin:
        openMode(lexeme, sink);
        break;
    case LexemeKind::end:
        if (_frames.size() == 1) {
            _pos = lexeme.end;
        } else if (_grammar.mode(_frames.back().mode).excludeEnd) {
            flushOwnText(lexeme.start, sink);
            _frames.pop_back();
            _pos = lexeme.end;
        } else {
            flushOwnText(lexeme.end, sink);
            _frames.pop_back();
            _pos = lexeme.end;
        }
        break;
    case LexemeKind::illegal:
        // The mode ends just before the illegal text and the enclosing mode reads it again; at the
        // top level it is plain text.
        if (_frames.size() == 1) {
            _pos = lexeme.end;
        } else {
            flushOwnText(lexeme.start, sink);
            _frames.pop_back();
            _pos = lexeme.start;
        }
        break;
    case LexemeKind::skip:
        flushOwnText(lexeme.start, sink);
        sink.addRun(lexeme.start, lexeme.end, _frames.back().nesting);
        _ownTextStart = _pos = lexeme.end;
        break;
    case LexemeKind::none:
        break;
    }
    if (_pos != before) {
        _stalledSteps = 0;
    } else if (++_stalledSteps > maxStalledSteps && _pos < static_cast<qsizetype>(_text.size())) {
        _pos = nextCodePoint(_pos);
        _stalledSteps = 0;
    }
}

void ModeScanner::openMode(const Lexeme& lexeme, RunSink& sink)
{
    flushOwnText(lexeme.start, sink);
    const CompiledMode& child = _grammar.mode(lexeme.child);
    const int nesting = _grammar.nestingOf(lexeme.child, _frames.back().nesting);
    if (child.isLeaf() && !child.returnBegin) {
        emitText(lexeme.start, lexeme.end, nesting, child.keywords, sink);
        _ownTextStart = _pos = lexeme.end;
        return;
    }
    if (_frames.size() >= maxOpenModes) {
        _pos = lexeme.end;
        return;
    }
    _frames.push_back({lexeme.child, nesting});
    _pos = child.returnBegin ? lexeme.start : lexeme.end;
}

void ModeScanner::flushOwnText(qsizetype end, RunSink& sink)
{
    if (end <= _ownTextStart)
        return;
    const Frame& frame = _frames.back();
    emitText(_ownTextStart, end, frame.nesting, _grammar.mode(frame.mode).keywords, sink);
    _ownTextStart = end;
}

void ModeScanner::emitText(qsizetype start, qsizetype end, int nesting, const KeywordSet& keywords, RunSink& sink)
{
    if (keywords.isEmpty()) {
        sink.addRun(start, end, nesting);
        return;
    }
    const int keywordNesting = _grammar.nestings().nested(nesting, _grammar.keywordClass());
    qsizetype runStart = start;
    qsizetype pos = start;
    while (pos < end) {
        if (!isWordByte(_text[pos])) {
            ++pos;
            continue;
        }
        const qsizetype wordStart = pos;
        while (pos < end && isWordByte(_text[pos]))
            ++pos;
        if (!keywords.contains(_text.substr(wordStart, pos - wordStart)))
            continue;
        if (wordStart > runStart)
            sink.addRun(runStart, wordStart, nesting);
        sink.addRun(wordStart, pos, keywordNesting);
        runStart = pos;
    }
    if (end > runStart)
        sink.addRun(runStart, end, nesting);
}

qsizetype ModeScanner::nextCodePoint(qsizetype pos) const
{
    const qsizetype size = static_cast<qsizetype>(_text.size());
    ++pos;
    while (pos < size && (static_cast<unsigned char>(_text[pos]) & 0xC0) == 0x80)
        ++pos;
    return pos;
}
