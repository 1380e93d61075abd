#pragma once

#include <Qsci/qsciscintilla.h>

#include <QSet>

struct CodeTheme;
class Grammar;
class ModeLexer;

// The code area of one tab: highlighted by the project's grammar in the current code theme, with
// a gutter of line numbers, error markers and fold toggles, and no wrapping. Text above what is
// shown is styled in idle time, so a jump to the end of a huge file paints at once and typing
// stays responsive while the styling catches up. Nothing done on a caret move or a paint looks
// through the whole file.
class CodeView : public QsciScintilla {
    Q_OBJECT
public:
    static constexpr int gutterWidth = 80;

    CodeView(const Grammar& grammar, const CodeTheme& codeTheme, const QColor& paper, QWidget* parent = nullptr);

    void setColours(const CodeTheme& codeTheme, const QColor& paper);
    // All of the text, NUL characters included, which text() would cut off.
    QString wholeText() const;
    ModeLexer* modeLexer() const { return _lexer; }
    // Marks these 0-based lines in the gutter's error column, replacing the marks before. The marks
    // move with the text as lines are added or removed above them.
    void markErrorLines(const QSet<int>& lines);
    static constexpr int errorMarker = 0;

protected:
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    // Highlights the brace at the caret and its partner, looking for the partner only so far.
    void _highlightBraces();

    ModeLexer* _lexer;
};
