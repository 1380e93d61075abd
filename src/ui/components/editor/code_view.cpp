#include "code_view.h"

#include "code_theme.h"
#include "components/output_box/output_line_level.h"
#include "mode_lexer.h"

#include <QFontDatabase>

namespace {

enum Margin { lineNumberMargin, markerMargin, foldMargin };

constexpr int lineNumberWidth = 46;
constexpr int markerWidth = 12;
constexpr int foldWidth = 12;
constexpr int gapBeforeText = CodeView::gutterWidth - lineNumberWidth - markerWidth - foldWidth;

} // namespace

CodeView::CodeView(const Grammar& grammar, const CodeTheme& codeTheme, const QColor& paper, QWidget* parent)
    : QsciScintilla(parent), _lexer(new ModeLexer(grammar, codeTheme, this))
{
    setUtf8(true);
    setEolMode(EolUnix);
    setWrapMode(WrapNone);
    setFrameShape(QFrame::NoFrame);
    setScrollWidth(1);
    setScrollWidthTracking(true);
    setTabWidth(4);
    setAutoIndent(true);
    setBraceMatching(SloppyBraceMatch);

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

    setColours(codeTheme, paper);
}

void CodeView::markErrorLines(const QSet<int>& lines)
{
    markerDeleteAll(errorMarker);
    for (const int line : lines)
        if (line < this->lines())
            markerAdd(line, errorMarker);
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
