#include "code_view.h"

#include "code_theme.h"
#include "output/output_line_level.h"
#include "mode_lexer.h"

#include <QAccessibleWidget>
#include <QFontDatabase>

#include <algorithm>
#include <cstring>

namespace {

enum Margin { lineNumberMargin, markerMargin, foldMargin };

constexpr int lineNumberWidth = 46;
constexpr int markerWidth = 12;
constexpr int foldWidth = 12;
constexpr int gapBeforeText = CodeView::gutterWidth - lineNumberWidth - markerWidth - foldWidth;

// A brace's partner is looked for this far away at most. The editor's own search runs through the
// whole file, which in a file of many megabytes stalls every caret move and scroll near a brace.
constexpr long braceReach = 256 * 1024;

// The editor library's own accessible counts every character from the start of the file to the
// caret on each caret move and paint, a tenth of a second at the end of a file of many megabytes.
// A code view describes itself to assistive tools as a plain editable widget instead.
QAccessibleInterface* plainAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String(CodeView::staticMetaObject.className()) || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::EditableText);
}

bool isBrace(char character)
{
    return character != 0 && std::strchr("()[]{}", character) != nullptr;
}

bool opens(char brace)
{
    return brace == '(' || brace == '[' || brace == '{';
}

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

CodeView::CodeView(const Grammar& grammar, const CodeTheme& codeTheme, const QColor& paper, QWidget* parent)
    : QsciScintilla(parent), _lexer(new ModeLexer(grammar, codeTheme, this))
{
    static const bool accessibleInstalled = (QAccessible::installFactory(plainAccessible), true);
    Q_UNUSED(accessibleInstalled);
    setUtf8(true);
    setEolMode(EolUnix);
    setWrapMode(WrapNone);
    setFrameShape(QFrame::NoFrame);
    setScrollWidth(1);
    setScrollWidthTracking(true);
    setTabWidth(4);
    setAutoIndent(true);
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
    markerDefine(Circle, errorMarker);
    // The colour the output pane gives errors, so a mark reads as the same complaint.
    setMarkerBackgroundColor(outputLineColour(OutputLineLevel::error), errorMarker);
    setMarkerForegroundColor(outputLineColour(OutputLineLevel::error), errorMarker);
    setMarginMarkerMask(markerMargin, 1 << errorMarker);
    setFolding(BoxedTreeFoldStyle, foldMargin);
    setMarginWidth(foldMargin, foldWidth);
    SendScintilla(SCI_SETMARGINLEFT, 0, gapBeforeText);
    SendScintilla(SCI_SETIDLESTYLING, SC_IDLESTYLING_TOVISIBLE);
    // After each insertion or deletion it reports, the editor library counts the characters from
    // the start of the file to the change: a keystroke at the end of a huge file would wait for
    // that. The lexer learns of changes before they are made; folding needs its own reports.
    SendScintilla(SCI_SETMODEVENTMASK, SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE | SC_MOD_CHANGEFOLD);

    setColours(codeTheme, paper);
}

void CodeView::markErrorLines(const QSet<int>& lines)
{
    markerDeleteAll(errorMarker);
    for (const int line : lines)
        if (line < this->lines())
            markerAdd(line, errorMarker);
}

QVariant CodeView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query != Qt::ImSurroundingText && query != Qt::ImCursorPosition && query != Qt::ImAnchorPosition)
        return QsciScintilla::inputMethodQuery(query);
    // The editor answers these for the paragraph around the caret, counted whole at every caret
    // move and paint; in a file without blank lines that is the whole file. The caret's line tells
    // an input method all it needs.
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    const auto textBetween = [this](long from, long to) {
        const auto* bytes = reinterpret_cast<const char*>(
            SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
        return QString::fromUtf8(bytes, to - from);
    };
    if (query == Qt::ImSurroundingText)
        return textBetween(lineStart, lineEnd);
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
    long brace = -1;
    if (caret > 0 && isBrace(characterAt(caret - 1)))
        brace = caret - 1;
    else if (isBrace(characterAt(caret)))
        brace = caret;
    if (brace < 0) {
        SendScintilla(SCI_BRACEHIGHLIGHT, static_cast<unsigned long>(-1), -1L);
        return;
    }

    const char own = characterAt(brace);
    const char partner = partnerOf(own);
    const long step = opens(own) ? 1 : -1;
    const long length = SendScintilla(SCI_GETLENGTH);
    const long from = step > 0 ? brace : std::max(0L, brace - braceReach);
    const long to = step > 0 ? std::min(length, brace + braceReach) : brace + 1;
    const auto* text = reinterpret_cast<const char*>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
    // Like the editor's own search, braces in another style (a string, a comment) don't count;
    // text not yet styled does.
    const long endStyled = SendScintilla(SCI_GETENDSTYLED);
    const long style = SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(brace));
    int depth = 0;
    for (long position = brace; position >= from && position < to; position += step) {
        const char character = text[position - from];
        if (character != own && character != partner)
            continue;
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
    const auto* bytes = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
    return QString::fromUtf8(bytes, length);
}

void CodeView::setColours(const CodeTheme& codeTheme, const QColor& paper)
{
    _lexer->setCodeTheme(codeTheme);
    _lexer->setDefaultPaper(paper);
    _lexer->setPaper(paper);
    const QColor text = codeTheme.rootColour();
    setCaretForegroundColor(text);
    setMarginsBackgroundColor(paper);
    setMarginsForegroundColor(text.darker(140));
    setFoldMarginColors(paper, paper);
    setMatchedBraceBackgroundColor(paper.lighter(160));
    setMatchedBraceForegroundColor(text);
    setSelectionBackgroundColor(paper.lighter(220));
}
