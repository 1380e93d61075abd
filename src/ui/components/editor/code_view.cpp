/*
 * Builds the code view on the editor library and keeps every per-caret and per-paint answer within
 * a bounded stretch of text. The constructor sets up three margins, two gutter markers and two
 * indicators. Problems live in three places that are kept in step: an indicator whose value is a
 * 1-based index into _problemMessages, and a gutter mark whose handle the library moves with the
 * text. Tooltips, Ctrl+click and F12 all map a point or the caret to a line and index, then ask
 * the problem indicator or the hover source.
 */
#include "code_view.h"

#include "code_theme.h"
#include "look/mark_colours.h"
#include "mode_lexer.h"

#include <QAccessibleWidget>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

#include <algorithm>
#include <cstring>

namespace {

// Margin numbers in the library's order; the constructor asks for exactly three, so they run 0 to
// 2.
enum Margin { lineNumberMargin, markerMargin, foldMargin };

constexpr int lineNumberWidth = 46;
constexpr int markerWidth = 12;
constexpr int foldWidth = 12;
// With a gutter of 80 this leaves 80 - 46 - 12 - 12 = 10 blank pixels between the fold toggles and
// the text.
constexpr int gapBeforeText = CodeView::gutterWidth - lineNumberWidth - markerWidth - foldWidth;

// A brace's partner is looked for this far away at most. The editor's own search runs through the
// whole file, which in a file of many megabytes stalls every caret move and scroll near a brace.
constexpr long braceReach = 256 * 1024;

// The editor library's own accessible counts every character from the start of the file to the
// caret on each caret move and paint, a tenth of a second at the end of a file of many megabytes.
// A code view describes itself to assistive tools as a plain editable widget instead.
QAccessibleInterface* plainAccessible(const QString& className, QObject* object)
{
    // The factory is asked about every object that needs an accessible; answering nullptr for
    // anything whose class name is not exactly CodeView's leaves those to Qt's other factories.
    if (className != QLatin1String(CodeView::staticMetaObject.className()) || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::EditableText);
}

bool isBrace(char character)
{
    // The check for 0 is needed because strchr also finds the string's terminating NUL.
    return character != 0 && std::strchr("()[]{}", character) != nullptr;
}

bool opens(char brace)
{
    return brace == '(' || brace == '[' || brace == '{';
}

// Only called with a brace, so the default case is the one for '}'.
char partnerOf(char brace)
{
    switch (brace) {
    case '(': return ')';
    case ')': return '(';
    case '[': return ']';
    case ']': return '[';
    case '{': return '}';
    default: return '{';
    }
}

} // namespace

CodeView::CodeView(const Grammar& grammar, const CodeTheme& codeTheme, const QColor& paper, const MarkColours& marks,
                   QWidget* parent)
    : QsciScintilla(parent),
      _lexer(new ModeLexer(grammar, codeTheme, this)),
      _problemIndicator(indicatorDefine(SquiggleIndicator)),
      _usesIndicator(indicatorDefine(StraightBoxIndicator))
{
    // A static local runs its initialiser once, on the first view built, so the factory is
    // installed only once; the comma expression turns the call into a bool to store.
    static const bool accessibleInstalled = (QAccessible::installFactory(plainAccessible), true);
    Q_UNUSED(accessibleInstalled);
    setUtf8(true);
    setEolMode(EolUnix);
    setWrapMode(WrapNone);
    setFrameShape(QFrame::NoFrame);
    // The scroll width starts at one pixel and grows with the widest line drawn, so the horizontal
    // scroll bar follows the text.
    setScrollWidth(1);
    setScrollWidthTracking(true);
    setTabWidth(4);
    setAutoIndent(true);
    // The library signals an interface update after text, styling, selection or scroll changes, so
    // the brace highlight is recomputed after each.
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, &CodeView::_highlightBraces);

    const QFont codeFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    _lexer->setDefaultFont(codeFont);
    setLexer(_lexer);
    setMarginsFont(codeFont);

    setMargins(3);
    setMarginType(lineNumberMargin, NumberMargin);
    setMarginWidth(lineNumberMargin, lineNumberWidth);
    setMarginType(markerMargin, SymbolMargin);
    setMarginWidth(markerMargin, markerWidth);
    // Both markers are circles in the marker margin; the mask (1 << 0) | (1 << 1) = 3 lets only
    // these two markers show there.
    markerDefine(Circle, errorMarker);
    markerDefine(Circle, problemMarker);
    setMarginMarkerMask(markerMargin, (1 << errorMarker) | (1 << problemMarker));
    // Uses are boxed under the text, so the text's own colours stay readable.
    SendScintilla(SCI_INDICSETUNDER, _usesIndicator, 1L);
    // Outline opacity 160 of 255, so the box edge shows over the text's background.
    SendScintilla(SCI_INDICSETOUTLINEALPHA, _usesIndicator, 160L);
    setFolding(BoxedTreeFoldStyle, foldMargin);
    setMarginWidth(foldMargin, foldWidth);
    // Sets the 10-pixel gap before the text computed above.
    SendScintilla(SCI_SETMARGINLEFT, 0, gapBeforeText);
    SendScintilla(SCI_SETIDLESTYLING, SC_IDLESTYLING_TOVISIBLE);
    // After each insertion or deletion it reports, the editor library counts the characters from
    // the start of the file to the change: a keystroke at the end of a huge file would wait for
    // that. The lexer learns of changes before they are made; folding needs its own reports.
    SendScintilla(SCI_SETMODEVENTMASK, SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE | SC_MOD_CHANGEFOLD);

    // Runs last because it colours the markers and indicators defined above.
    setColours(codeTheme, paper, marks);
}

void CodeView::_dropMarks(QList<GutterMark>& marks, int marker)
{
    // Deleting the markers and forgetting their handles together keeps the list's handles valid
    // for markerLine.
    markerDeleteAll(marker);
    marks.clear();
}

void CodeView::markErrorLines(const error_places::LineMessages& lines)
{
    _dropMarks(_errorMarks, errorMarker);
    for (auto line = lines.cbegin(); line != lines.cend(); ++line) {
        // Lines past the end of the text get no mark. The stored handle, not the line number, is
        // what later finds where the mark has moved.
        if (line.key() < this->lines())
            _errorMarks.append({markerAdd(line.key(), errorMarker), line.value().join(u'\n')});
    }
}

TextSpan CodeView::_spanOf(long from, long to) const
{
    TextSpan span;
    lineIndexFromPosition(int(from), &span.line, &span.index);
    lineIndexFromPosition(int(to), &span.endLine, &span.endIndex);
    return span;
}

void CodeView::_fill(int indicator, const TextSpan& span, int value)
{
    const long length = SendScintilla(SCI_GETLENGTH);
    // Both ends are clamped to the text's length, so a span left over from an older text cannot
    // reach past its end.
    long from = std::min<long>(positionFromLineIndex(span.line, span.index), length);
    long to = std::min<long>(positionFromLineIndex(span.endLine, span.endIndex), length);
    // A problem at the very end of the text (a missing `end`) still gets a character to stand
    // under.
    if (to <= from) {
        // For example, with a length of 100 and a span at 100..100, from becomes 99 and to 100:
        // one character. In an empty text both stay 0 and nothing is filled.
        from = std::max(0L, std::min(from, length - 1));
        to = std::min(length, from + 1);
    }
    // The fill uses the current indicator and value, so both are set before it.
    SendScintilla(SCI_SETINDICATORCURRENT, indicator);
    SendScintilla(SCI_SETINDICATORVALUE, value);
    SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(from), to - from);
}

void CodeView::_clear(int indicator)
{
    SendScintilla(SCI_SETINDICATORCURRENT, indicator);
    SendScintilla(SCI_INDICATORCLEARRANGE, 0UL, SendScintilla(SCI_GETLENGTH));
}

QList<TextSpan> CodeView::_filledSpans(int indicator) const
{
    QList<TextSpan> spans;
    const long length = SendScintilla(SCI_GETLENGTH);
    long position = 0;
    // Walks the runs of equal value: each INDICATOREND call gives the end of the run that starts
    // at position. Runs with value 0 are gaps. Neighbouring problems with different values come
    // out as separate spans.
    while (position < length) {
        const long end = SendScintilla(SCI_INDICATOREND, indicator, position);
        if (SendScintilla(SCI_INDICATORVALUEAT, indicator, position) != 0)
            spans << _spanOf(position, end);
        // Stops if a run makes no progress, so the loop cannot spin in place.
        if (end <= position)
            break;
        position = end;
    }
    return spans;
}

void CodeView::showProblems(const QList<TextProblem>& problems)
{
    // The indicator, the marks and the messages are cleared together, since the indicator's values
    // index the messages.
    _clear(_problemIndicator);
    _dropMarks(_problemMarks, problemMarker);
    _problemMessages.clear();
    for (const TextProblem& problem : problems) {
        // Values count from 1, because 0 reads as no problem: the first problem fills with 1 and
        // problemAt reads message value - 1. Where spans overlap, the later problem's value wins.
        _problemMessages << problem.message;
        // The value names the problem, so its message is found wherever the text moved it.
        _fill(_problemIndicator, problem.span, int(_problemMessages.size()));
        // The dot goes on the line where the problem's span starts.
        _problemMarks.append({markerAdd(problem.span.line, problemMarker), problem.message});
    }
}

void CodeView::showUses(const QList<TextSpan>& spans)
{
    _clear(_usesIndicator);
    // Any non-zero value marks a use; shownUses only looks for non-zero runs.
    for (const TextSpan& span : spans)
        _fill(_usesIndicator, span, 1);
}

void CodeView::setHoverSource(HoverSource source)
{
    // An empty function turns hover texts, Ctrl+click and F12 off again, since each one checks it
    // first.
    _hoverSource = std::move(source);
}

QList<TextSpan> CodeView::shownUses() const
{
    return _filledSpans(_usesIndicator);
}

QList<TextSpan> CodeView::shownProblems() const
{
    return _filledSpans(_problemIndicator);
}

QString CodeView::problemAt(int line, int index) const
{
    const long position = positionFromLineIndex(line, index);
    const long value = SendScintilla(SCI_INDICATORVALUEAT, _problemIndicator, position);
    // Values outside 1 to the number of messages, 0 included, give an empty string.
    return value > 0 && value <= _problemMessages.size() ? _problemMessages.at(value - 1) : QString();
}

QString CodeView::gutterMessagesOn(int line) const
{
    QStringList messages;
    // The handles give each dot's current line. A message said by both the tools and the typing
    // check, or twice on one line, is listed once.
    for (const QList<GutterMark>* marks : {&_errorMarks, &_problemMarks}) {
        for (const GutterMark& mark : *marks) {
            if (markerLine(mark.handle) == line && !messages.contains(mark.message))
                messages << mark.message;
        }
    }
    return messages.join(u'\n');
}

QString CodeView::toolTipAt(QPoint point) const
{
    // The gutter's width as the sum of the three margins: 70 pixels with the widths set above.
    const long marginsWidth = SendScintilla(SCI_GETMARGINWIDTHN, lineNumberMargin)
        + SendScintilla(SCI_GETMARGINWIDTHN, markerMargin) + SendScintilla(SCI_GETMARGINWIDTHN, foldMargin);
    if (point.x() < marginsWidth) {
        // Looks for the position at the same height at the gutter's right edge, so the line is
        // found even though no character sits under the mouse.
        const long nearest = SendScintilla(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(marginsWidth), long(point.y()));
        return gutterMessagesOn(int(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(nearest))));
    }
    const auto at = _lineIndexAt(point);
    if (!at)
        return {};
    // A problem under the mouse is shown in place of the hover text.
    if (QString problem = problemAt(at->first, at->second); !problem.isEmpty())
        return problem;
    return _hoverSource ? _hoverSource(at->first, at->second) : QString();
}

std::optional<std::pair<int, int>> CodeView::_lineIndexAt(QPoint point) const
{
    // The CLOSE variant gives -1 when no character is near the point, so empty space past a line's
    // end shows nothing.
    const long position = SendScintilla(SCI_POSITIONFROMPOINTCLOSE, static_cast<unsigned long>(point.x()), long(point.y()));
    if (position < 0)
        return std::nullopt;
    std::pair<int, int> at;
    lineIndexFromPosition(int(position), &at.first, &at.second);
    return at;
}

bool CodeView::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QsciScintilla::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QString text = toolTipAt(help->pos());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, viewport());
    // Returning true marks the tooltip event handled, so the base class does not show its own.
    return true;
}

void CodeView::mousePressEvent(QMouseEvent* event)
{
    // Only a left click with Control held, and only with a hover source; that press is not passed
    // on, so the caret does not move.
    if (!_hoverSource || event->button() != Qt::LeftButton || !(event->modifiers() & Qt::ControlModifier))
        return QsciScintilla::mousePressEvent(event);
    if (const auto at = _lineIndexAt(event->position().toPoint()))
        emit definitionRequested(at->first, at->second);
}

void CodeView::keyPressEvent(QKeyEvent* event)
{
    // Only F12 with no modifier; anything else is handled as usual.
    if (!_hoverSource || event->key() != Qt::Key_F12 || event->modifiers() != Qt::NoModifier)
        return QsciScintilla::keyPressEvent(event);
    int line = 0;
    int index = 0;
    getCursorPosition(&line, &index);
    emit definitionRequested(line, index);
}

QVariant CodeView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query != Qt::ImSurroundingText && query != Qt::ImCursorPosition && query != Qt::ImAnchorPosition)
        return QsciScintilla::inputMethodQuery(query);
    // The editor answers these for the paragraph around the caret, counted whole at every caret
    // move and paint; in a file without blank lines that is the whole file. The caret's line tells
    // an input method all it needs.
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    // The caret's line bounds. The line end position excludes the line break, so the surrounding
    // text is one line without its ending.
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    // Reads the bytes in place and decodes only that stretch, so answering never copies the whole
    // text.
    const auto textBetween = [this](long from, long to) {
        const auto* bytes = reinterpret_cast<const char*>(
            SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
        return QString::fromUtf8(bytes, to - from);
    };
    if (query == Qt::ImSurroundingText)
        return textBetween(lineStart, lineEnd);
    // Library positions count bytes, while the answer counts Qt characters, so the stretch from
    // the line's start is decoded and measured. For "é=x" with the caret at byte 4, the answer is
    // 3. An anchor on another line is clamped to this one.
    const long position = query == Qt::ImCursorPosition ? caret
                                                        : std::clamp(SendScintilla(SCI_GETANCHOR), lineStart, lineEnd);
    return int(textBetween(lineStart, position).size());
}

void CodeView::_highlightBraces()
{
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const auto characterAt = [this](long position) {
        return static_cast<char>(SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(position)));
    };
    // The brace before the caret wins over the one after it: in "f()" with the caret between the
    // two, '(' is the one highlighted.
    long brace = -1;
    if (caret > 0 && isBrace(characterAt(caret - 1)))
        brace = caret - 1;
    else if (isBrace(characterAt(caret)))
        brace = caret;
    if (brace < 0) {
        // -1 for both ends clears any highlight.
        SendScintilla(SCI_BRACEHIGHLIGHT, static_cast<unsigned long>(-1), -1L);
        return;
    }

    const char own = characterAt(brace);
    const char partner = partnerOf(own);
    // Opening braces look forward for their partner, closing ones backward.
    const long step = opens(own) ? 1 : -1;
    const long length = SendScintilla(SCI_GETLENGTH);
    // The window holds the brace and up to braceReach bytes on its searching side, cut at the
    // text's ends; going backward, to is brace + 1 so the brace itself is inside.
    const long from = step > 0 ? brace : std::max(0L, brace - braceReach);
    const long to = step > 0 ? std::min(length, brace + braceReach) : brace + 1;
    const auto* text = reinterpret_cast<const char*>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
    // Like the editor's own search, braces in another style (a string, a comment) don't count;
    // text not yet styled does.
    const long endStyled = SendScintilla(SCI_GETENDSTYLED);
    // The brace's own style, so braces inside strings or comments pair only with others in the
    // same style.
    const long style = SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(brace));
    // The loop starts at the brace itself, which brings depth to 1. In "(a(b))", from 0 the depth
    // runs 1, 2, 1, 0, matching the ')' at position 5.
    int depth = 0;
    for (long position = brace; position >= from && position < to; position += step) {
        const char character = text[position - from];
        if (character != own && character != partner)
            continue;
        // Text past the styled end has no style yet and is counted whatever its style reads.
        if (position < endStyled && SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(position)) != style)
            continue;
        depth += character == own ? 1 : -1;
        if (depth == 0) {
            SendScintilla(SCI_BRACEHIGHLIGHT, static_cast<unsigned long>(brace), position);
            return;
        }
    }
    // Beyond the reach nothing is known, so nothing is shown.
    const bool searchedToTheEdge = step > 0 ? to == length : from == 0;
    if (searchedToTheEdge)
        SendScintilla(SCI_BRACEBADLIGHT, static_cast<unsigned long>(brace));
    else
        SendScintilla(SCI_BRACEHIGHLIGHT, static_cast<unsigned long>(-1), -1L);
}

QString CodeView::wholeText() const
{
    const auto length = SendScintilla(SCI_GETLENGTH);
    // The library's own buffer is read with an explicit length, so NUL characters do not end the
    // string.
    const auto* bytes = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
    return QString::fromUtf8(bytes, length);
}

void CodeView::setColours(const CodeTheme& codeTheme, const QColor& paper, const MarkColours& marks)
{
    // Both the fill and the outline of each dot take the problem colour.
    for (const int marker : {errorMarker, problemMarker}) {
        setMarkerBackgroundColor(marks.problem, marker);
        setMarkerForegroundColor(marks.problem, marker);
    }
    setIndicatorForegroundColor(marks.problem, _problemIndicator);
    setIndicatorForegroundColor(marks.uses, _usesIndicator);
    // The lexer takes the code theme and the paper, so the text is restyled in the new colours.
    _lexer->setCodeTheme(codeTheme);
    _lexer->setDefaultPaper(paper);
    _lexer->setPaper(paper);
    const QColor text = codeTheme.rootColour();
    setCaretForegroundColor(text);
    setMarginsBackgroundColor(paper);
    // Line numbers are drawn darker than the text so they stand back from the code.
    setMarginsForegroundColor(text.darker(140));
    setFoldMarginColors(paper, paper);
    setMatchedBraceBackgroundColor(paper.lighter(160));
    setMatchedBraceForegroundColor(text);
    setSelectionBackgroundColor(paper.lighter(220));
}
