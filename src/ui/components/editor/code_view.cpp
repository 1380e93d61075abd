#include "code_view.h"

#include "code_theme.h"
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
    markerDefine(Circle, 0);
    setMarginMarkerMask(markerMargin, 1);
    setFolding(BoxedTreeFoldStyle, foldMargin);
    setMarginWidth(foldMargin, foldWidth);
    SendScintilla(SCI_SETMARGINLEFT, 0, gapBeforeText);

    setColours(codeTheme, paper);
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
