#pragma once

#include <Qsci/qsciscintilla.h>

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

private:
    ModeLexer* _lexer;
};
