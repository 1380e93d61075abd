#pragma once

#include <Qsci/qsciscintilla.h>

#include <QSet>

struct CodeTheme;
class Grammar;
class ModeLexer;

// The code area of one tab: highlighted by the project's grammar in the current code theme, with
// a gutter of line numbers, error markers and fold toggles, and no wrapping.
class CodeView : public QsciScintilla {
    Q_OBJECT
public:
    static constexpr int gutterWidth = 80;

    CodeView(const Grammar& grammar, const CodeTheme& codeTheme, const QColor& paper, QWidget* parent = nullptr);

    void setColours(const CodeTheme& codeTheme, const QColor& paper);
    ModeLexer* modeLexer() const { return _lexer; }
    // Marks these 0-based lines in the gutter's error column, replacing the marks before. The marks
    // move with the text as lines are added or removed above them.
    void markErrorLines(const QSet<int>& lines);
    static constexpr int errorMarker = 0;

private:
    ModeLexer* _lexer;
};
