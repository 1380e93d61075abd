#pragma once

#include "code_theme.h"
#include "fold_counter.h"
#include "grammar.h"
#include "mode_scanner.h"

#include <Qsci/qscilexercustom.h>

#include <QByteArray>

#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

class QsciScintilla;

// Colours a QScintilla editor with the mode engine. It styles only what the editor asks for (what
// is shown), keeps the engine's state at every line start, and after an edit re-styles from the
// edited line only until the state matches the one from before. It also sets fold levels.
//
// Each class nesting of the grammar has a style of its own, so a new code theme only recolours.
// Styles take the lexer's default font (QsciLexer::setDefaultFont) with bold and italic from the
// theme. The lexer sets no background: the paper the editor's owner gives
// it shows. The editor must hold UTF-8 (QsciScintilla::setUtf8), needs folding switched on for
// the fold margin, and must report SC_MOD_BEFOREINSERT and SC_MOD_BEFOREDELETE (it does unless its
// modification event mask leaves them out).
class ModeLexer : public QsciLexerCustom {
    Q_OBJECT

public:
    ModeLexer(const Grammar& grammar, const CodeTheme& theme, QObject* parent = nullptr);
    ~ModeLexer() override;

    void setCodeTheme(const CodeTheme& theme);
    const CodeTheme& codeTheme() const { return _theme; }
    const Grammar& grammar() const { return _grammar; }
    // The style number used for a class nesting of the grammar.
    int styleOf(int nesting) const { return _styleOfNesting[nesting]; }

    const char* language() const override;
    QString description(int style) const override;
    // Colours and fonts always follow the code theme and the default font, whatever was set before.
    QColor color(int style) const override;
    QFont font(int style) const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    void setEditor(QsciScintilla* editor) override;
    void styleText(int start, int end) override;

private:
    struct LineState {
        ScanState scan;
        int foldDepth = 0;
        bool operator==(const LineState&) const = default;
    };
    struct LineStateHash {
        size_t operator()(const LineState& state) const;
    };

    struct PendingInsert {
        int line = 0;
        int lineCountBefore = 0;
    };

    void noteModification(int position, int type, int length);
    void settlePendingInsert();
    void noteChangedLines(int line, int linesAdded);
    int lineOf(int position) const;
    int totalLines() const;
    bool canResumeAt(int line) const;
    int lineStateId(const LineState& state);
    int nestingOfStyle(int style) const;
    LineState stateAt(int line) const;

    const Grammar& _grammar;
    CodeTheme _theme;
    ModeScanner _scanner;
    FoldCounter _folds;
    QByteArray _language;
    std::vector<int> _styleOfNesting;
    std::vector<int> _nestingOfStyle;  // -1 for numbers without a style
    std::vector<TextStyle> _resolvedStyles;  // by style number
    std::vector<LineState> _lineStates;  // indexed by id - firstStateId
    std::unordered_map<LineState, int, LineStateHash> _lineStateIds;
    // Lines [0, _styledLines) hold styles and states from an earlier pass; lines from _dirtyFirst to
    // _dirtyLast changed since.
    int _styledLines = 0;
    int _dirtyFirst = std::numeric_limits<int>::max();
    int _dirtyLast = -1;
    std::optional<PendingInsert> _pendingInsert;
    QMetaObject::Connection _modifications;
};
