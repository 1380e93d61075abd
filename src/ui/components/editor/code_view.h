#pragma once

#include "output/error_places.h"

#include <Qsci/qsciscintilla.h>

#include <functional>
#include <optional>
#include <utility>

struct CodeTheme;
class Grammar;
class ModeLexer;
struct MarkColours;

// A stretch of one tab's text: 0-based lines, indexes counted in characters, the end excluded.
struct TextSpan {
    int line = 0;
    int index = 0;
    int endLine = 0;
    int endIndex = 0;
};

// Something wrong in the text as it is now, with what to say about it.
struct TextProblem {
    TextSpan span;
    QString message;
};

// The code area of one tab: highlighted by the project's grammar in the current code theme, with
// a gutter of line numbers, error markers and fold toggles, and no wrapping. Text above what is
// shown is styled in idle time, so a jump to the end of a huge file paints at once and typing
// stays responsive while the styling catches up. Nothing done on a caret move or a paint looks
// through the whole file.
//
// Problems are shown where they are: the tools' complaints from the last run as dots in the
// gutter, those found while typing as a squiggle under their text and a dot on their line. Both
// move with the text, and resting the mouse on either shows what is wrong; resting it on other
// text asks the hover source, if there is one.
class CodeView : public QsciScintilla {
    Q_OBJECT
public:
    static constexpr int gutterWidth = 80;
    static constexpr int errorMarker = 0;
    static constexpr int problemMarker = 1;

    // What to show when the mouse rests on a line and index; empty for nothing.
    using HoverSource = std::function<QString(int line, int index)>;

    CodeView(const Grammar& grammar, const CodeTheme& codeTheme, const QColor& paper, const MarkColours& marks,
             QWidget* parent = nullptr);

    void setColours(const CodeTheme& codeTheme, const QColor& paper, const MarkColours& marks);
    // All of the text, NUL characters included, which text() would cut off.
    QString wholeText() const;
    ModeLexer* modeLexer() const { return _lexer; }
    // Marks these 0-based lines in the gutter's error column with what was said about them,
    // replacing the marks before.
    void markErrorLines(const error_places::LineMessages& lines);
    // Underlines each problem and marks its line, replacing the problems shown before.
    void showProblems(const QList<TextProblem>& problems);
    // Boxes the spans, replacing the ones boxed before.
    void showUses(const QList<TextSpan>& spans);
    // Turns on hover texts and going to definitions (Ctrl+click, F12).
    void setHoverSource(HoverSource source);

    // The message of the problem underlined at the 0-based line and index, empty if none.
    QString problemAt(int line, int index) const;
    // What the dots on the 0-based line stand for, one message a line.
    QString gutterMessagesOn(int line) const;
    // The spans boxed by showUses, where they are now.
    QList<TextSpan> shownUses() const;
    // The underlined problems, where they are now.
    QList<TextSpan> shownProblems() const;
    // The tooltip for a point of the viewport: the gutter's messages, a problem, or the hover text.
    QString toolTipAt(QPoint point) const;

signals:
    // Ctrl+click or F12 at the 0-based line and index.
    void definitionRequested(int line, int index);

protected:
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct GutterMark {
        int handle;
        QString message;
    };

    // Highlights the brace at the caret and its partner, looking for the partner only so far.
    void _highlightBraces();
    TextSpan _spanOf(long from, long to) const;
    // The 0-based line and index of the character at a point of the viewport, if any is there.
    std::optional<std::pair<int, int>> _lineIndexAt(QPoint point) const;
    void _fill(int indicator, const TextSpan& span, int value);
    void _clear(int indicator);
    QList<TextSpan> _filledSpans(int indicator) const;
    void _dropMarks(QList<GutterMark>& marks, int marker);

    ModeLexer* _lexer;
    int _problemIndicator;
    int _usesIndicator;
    QList<GutterMark> _errorMarks;
    QList<GutterMark> _problemMarks;
    QStringList _problemMessages;
    HoverSource _hoverSource;
};
