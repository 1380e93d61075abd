/*
 * Connects the mode engine to a QScintilla editor as a custom lexer. Construction gives each class
 * nesting a style number, skipping the editor's reserved 32 to 39, and setCodeTheme resolves each
 * style's colour and font from the theme. Edit notifications widen a dirty line range and shift
 * the count of lines whose styles and line states are current. styleText backs up to a line where
 * scanning can resume, then scans line by line, writing styles, fold levels and a state id for
 * each next line. It stops early once a line start's state equals the stored one beyond the edited
 * lines. Each distinct scan state with its fold depth is interned as one id.
 */
#include "mode_lexer.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

namespace {

// Style numbers 32 to 39 are the editor's own (default text, line numbers, brace highlights, ...).
constexpr int firstReservedStyle = 32;
constexpr int lastReservedStyle = 39;
constexpr int styleCount = 256;

// Line state ids: 0 is what the editor gives a line nobody styled yet, 1 marks a line whose start
// lies inside a match, so scanning cannot resume there.
constexpr int unknownState = 0;
constexpr int insideMatchState = 1;
constexpr int firstStateId = 2;

// How far past the requested range the engine may look for the end of a match.
constexpr int lookahead = 64 * 1024;

// Caps the depth so that adding it to SC_FOLDLEVELBASE stays within the level's number bits and
// never reaches the flag bits.
constexpr int maxFoldDepth = QsciScintillaBase::SC_FOLDLEVELNUMBERMASK - QsciScintillaBase::SC_FOLDLEVELBASE;

// Hands the engine's runs to the editor as styles, joining neighbours of one style, and counts
// block nesting on the way.
class StyleWriter : public RunSink {
public:
    StyleWriter(ModeLexer& lexer, std::string_view text, FoldCounter& folds)
        : _lexer(lexer), _text(text), _folds(folds)
    {
    }

    // Neighbouring runs of one style only lengthen the pending length, and a style change flushes
    // first. setStyling continues from the current styling position, so this relies on runs
    // arriving in order. The fold counter sees every run, including ones merged here.
    void addRun(qsizetype start, qsizetype end, int nesting) override
    {
        _folds.addRun(_text.substr(start, end - start), nesting);
        const int style = _lexer.styleOf(nesting);
        if (style != _style)
            flush();
        _style = style;
        _length += end - start;
    }

    void flush()
    {
        // The last pending run reaches the editor only through an explicit flush, so styleText
        // must call this before it stops.
        if (_length > 0)
            _lexer.setStyling(static_cast<int>(_length), _style);
        _length = 0;
    }

private:
    ModeLexer& _lexer;
    std::string_view _text;
    FoldCounter& _folds;
    int _style = 0;
    qsizetype _length = 0;
};

} // namespace

size_t ModeLexer::LineStateHash::operator()(const LineState& state) const
{
    // The fold depth and the stall count are mixed in, then each mode is folded in with a factor
    // of 31, so states that differ only in mode order hash differently.
    size_t hash = std::hash<int>{}(state.foldDepth) ^ (std::hash<int>{}(state.scan.stalledSteps) << 1);
    for (quint16 mode : state.scan.modes)
        hash = hash * 31 + mode;
    return hash;
}

ModeLexer::ModeLexer(const Grammar& grammar, const CodeTheme& theme, QObject* parent)
    : QsciLexerCustom(parent),
      _grammar(grammar),
      _theme(theme),
      _scanner(grammar),
      _folds(grammar),
      _language(grammar.name().toUtf8()),
      _nestingOfStyle(styleCount, -1)
{
    const ClassNestings& nestings = grammar.nestings();
    int style = 0;
    // Nestings 0 to 31 get styles 0 to 31, and nesting 32 gets style 40. Only 248 styles are free,
    // so nesting 248 onward reuses its parent's style. That requires each parent's index to be
    // below its child's.
    for (int nesting = 0; nesting < nestings.count(); ++nesting) {
        if (style == firstReservedStyle)
            style = lastReservedStyle + 1;
        if (style < styleCount) {
            _styleOfNesting.push_back(style);
            _nestingOfStyle[style++] = nesting;
        } else {
            // More nestings than styles: draw the deepest ones like the text around them.
            _styleOfNesting.push_back(_styleOfNesting[nestings.parent(nesting)]);
        }
    }
    setCodeTheme(theme);
}

ModeLexer::~ModeLexer() = default;

void ModeLexer::setCodeTheme(const CodeTheme& theme)
{
    _theme = theme;
    setDefaultColor(theme.rootColour());
    // Style numbers with no nesting keep the root colour and are not announced to the editor.
    _resolvedStyles.assign(styleCount, TextStyle{theme.rootColour()});
    for (int style = 0; style < styleCount; ++style) {
        const int nesting = _nestingOfStyle[style];
        if (nesting < 0)
            continue;
        _resolvedStyles[style] = code_theme::resolve(theme, _grammar.nestings().classNames(nesting));
        emit colorChanged(color(style), style);
        emit fontChanged(font(style), style);
    }
}

const char* ModeLexer::language() const
{
    return _language.constData();
}

QString ModeLexer::description(int style) const
{
    const int nesting = nestingOfStyle(style);
    if (nesting < 0)
        return {};
    if (nesting == 0)
        return QStringLiteral("plain");
    return _grammar.nestings().classNames(nesting).join(u' ');
}

QColor ModeLexer::color(int style) const
{
    return defaultColor(style);
}

QFont ModeLexer::font(int style) const
{
    return defaultFont(style);
}

QColor ModeLexer::defaultColor(int style) const
{
    if (nestingOfStyle(style) < 0)
        return _theme.rootColour();
    return _resolvedStyles[style].colour;
}

QFont ModeLexer::defaultFont(int style) const
{
    QFont font = QsciLexer::defaultFont();
    if (nestingOfStyle(style) >= 0) {
        font.setBold(_resolvedStyles[style].bold);
        font.setItalic(_resolvedStyles[style].italic);
    }
    return font;
}

int ModeLexer::nestingOfStyle(int style) const
{
    return style >= 0 && style < styleCount ? _nestingOfStyle[style] : -1;
}

void ModeLexer::setEditor(QsciScintilla* editor)
{
    // The previous editor's styling, line states and dirty range describe another document, so all
    // bookkeeping restarts from nothing.
    disconnect(_modifications);
    QsciLexerCustom::setEditor(editor);
    _styledLines = 0;
    _dirtyFirst = std::numeric_limits<int>::max();
    _dirtyLast = -1;
    _pendingInsert.reset();
    if (editor)
        _modifications = connect(editor, &QsciScintillaBase::SCN_MODIFIED, this,
                                 [this](int position, int type, const char*, int length) {
                                     noteModification(position, type, length);
                                 });
}

int ModeLexer::lineOf(int position) const
{
    return static_cast<int>(editor()->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, position));
}

int ModeLexer::totalLines() const
{
    return static_cast<int>(editor()->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
}

void ModeLexer::noteModification(int position, int type, int length)
{
    // Changes are learnt of before they are made, so that an editor may switch the notifications
    // after a change off: the editor library does work in proportion to the position of every
    // change it reports afterwards. A deletion's lines are counted while they are still there; an
    // insertion's once it is done, at the next notification or styling.
    settlePendingInsert();
    if (type & QsciScintillaBase::SC_MOD_BEFOREDELETE) {
        const int line = lineOf(position);
        noteChangedLines(line, line - lineOf(position + length));
    } else if (type & QsciScintillaBase::SC_MOD_BEFOREINSERT) {
        // Only the line count before the insertion is kept; settlePendingInsert compares it with
        // the count afterwards.
        _pendingInsert = PendingInsert{lineOf(position), totalLines()};
    }
}

void ModeLexer::settlePendingInsert()
{
    if (!_pendingInsert)
        return;
    const PendingInsert insert = *_pendingInsert;
    _pendingInsert.reset();
    noteChangedLines(insert.line, totalLines() - insert.lineCountBefore);
}

void ModeLexer::noteChangedLines(int line, int linesAdded)
{
    if (_dirtyLast > line)
        _dirtyLast = std::max(line, _dirtyLast + linesAdded);
    _dirtyFirst = std::min(_dirtyFirst, line);
    _dirtyLast = std::max(_dirtyLast, line + std::max(0, linesAdded));
    // Styled lines past the change shift the same way, so their stored states keep pointing at the
    // same text.
    if (_styledLines > line)
        _styledLines = std::max(line, _styledLines + linesAdded);
}

bool ModeLexer::canResumeAt(int line) const
{
    if (line == 0)
        return true;
    // A line past the first dirty line may start in a state the edit changed. The first dirty line
    // itself starts with state from unchanged text above it.
    if (line > _styledLines || line > _dirtyFirst)
        return false;
    // Ids 0 and 1 mark lines that were never styled or that start inside a match.
    return editor()->SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, line) >= firstStateId;
}

ModeLexer::LineState ModeLexer::stateAt(int line) const
{
    if (line == 0)
        return {};
    const int id = static_cast<int>(editor()->SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, line));
    // Callers pass only lines for which canResumeAt holds, so id is at least firstStateId.
    return _lineStates[id - firstStateId];
}

int ModeLexer::lineStateId(const LineState& state)
{
    // A new state takes the next free id, 2 plus the current size, so ids stay dense indices into
    // _lineStates. Neither table ever shrinks.
    const auto [found, isNew] = _lineStateIds.try_emplace(state, firstStateId + static_cast<int>(_lineStates.size()));
    if (isNew)
        _lineStates.push_back(state);
    return found->second;
}

void ModeLexer::styleText(int start, int end)
{
    QsciScintilla* view = editor();
    if (!view)
        return;
    const auto send = [view](unsigned int message, unsigned long wParam = 0, long lParam = 0) {
        return static_cast<int>(view->SendScintilla(message, wParam, lParam));
    };
    // A finished insertion must be counted before the line count is read.
    settlePendingInsert();
    const int length = send(QsciScintillaBase::SCI_GETLENGTH);
    const int lineCount = send(QsciScintillaBase::SCI_GETLINECOUNT);
    int line = send(QsciScintillaBase::SCI_LINEFROMPOSITION, start);
    while (!canResumeAt(line))
        --line;

    const int from = send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    // The subject reaches up to 64 KiB past the requested end, clamped to the document, so a match
    // that runs on further is cut short there.
    const int subjectEnd = static_cast<int>(std::min<qint64>(length, qint64(end) + lookahead));
    const auto* text = reinterpret_cast<const char*>(
        view->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER, from, subjectEnd - from));
    const std::string_view subject(text, static_cast<size_t>(subjectEnd - from));
    const LineState initial = stateAt(line);
    // Positions in the subject are relative to `from`, so the scan begins at 0 and every limit
    // below subtracts `from`.
    _scanner.start(subject, 0, initial.scan);
    _folds.startLine(initial.foldDepth);
    StyleWriter writer(*this, subject, _folds);
    startStyling(from);

    for (;; ++line) {
        const bool lastLine = line + 1 >= lineCount;
        const int nextLineStart = lastLine ? length : send(QsciScintillaBase::SCI_POSITIONFROMLINE, line + 1);
        _scanner.scanTo(std::min(nextLineStart, subjectEnd) - from, writer);
        int level = QsciScintillaBase::SC_FOLDLEVELBASE + std::min(_folds.level(), maxFoldDepth);
        if (_folds.opensBlock())
            level |= QsciScintillaBase::SC_FOLDLEVELHEADERFLAG;
        send(QsciScintillaBase::SCI_SETFOLDLEVEL, line, level);
        if (lastLine) {
            writer.flush();
            _styledLines = lineCount;
            break;
        }
        // The state saved at the next line's start is the one reached at this line's end. A match
        // that overran the line marks the next line as not resumable.
        const int id = _scanner.isAtLimit() ? lineStateId({_scanner.state(), _folds.depth()}) : insideMatchState;
        const int previousId = send(QsciScintillaBase::SCI_GETLINESTATE, line + 1);
        send(QsciScintillaBase::SCI_SETLINESTATE, line + 1, id);
        // The next line begins at the depth this one ended at.
        _folds.startLine(_folds.depth());
        if (nextLineStart < end)
            continue;
        writer.flush();
        const int nextLine = line + 1;
        // Early stop: the new state is resumable, it equals the stored one, the line lies past
        // every edit, and it was styled before. Then the later lines' old styles still hold, so
        // the styling position moves past them.
        if (id >= firstStateId && id == previousId && nextLine > _dirtyLast && nextLine < _styledLines) {
            // From here on the text and the state are what they were: the old styles still hold.
            startStyling(_styledLines >= lineCount ? length
                                                   : send(QsciScintillaBase::SCI_POSITIONFROMLINE, _styledLines));
        } else {
            // Otherwise only the lines up to here are known to be current.
            _styledLines = nextLine;
        }
        break;
    }
    // Every pending change has been styled over by now, so the dirty range is emptied.
    _dirtyFirst = std::numeric_limits<int>::max();
    _dirtyLast = -1;
}
