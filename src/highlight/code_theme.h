#pragma once

#include "highlighted_text.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// What one class entry of a code theme sets; an invalid colour sets none.
struct CodeStyle {
    QColor colour;
    bool bold = false;  // weight 700
    bool italic = false;
};

// A map from class name to style. Text outside every class with an entry takes the "root" colour.
struct CodeTheme {
    QString name;
    QHash<QString, CodeStyle> styles;

    QColor rootColour() const { return styles.value(QStringLiteral("root")).colour; }
};

const CodeTheme& tigerCodeTheme();
const CodeTheme& javaCodeTheme();
const CodeTheme& fusionCodeTheme();

// How one character is drawn.
struct TextStyle {
    QColor colour;
    bool bold = false;
    bool italic = false;

    int weight() const { return bold ? 700 : 400; }
    bool operator==(const TextStyle&) const = default;
};

namespace code_theme {

// Each style inherits from the classes around it: the innermost class that sets a colour gives
// it, and a bold or italic class makes everything inside it bold or italic.
TextStyle resolve(const CodeTheme& theme, const QStringList& classes);

// The style of every position of the highlighted text, in QString positions.
std::vector<TextStyle> characterStyles(const CodeTheme& theme, const HighlightedText& text);

} // namespace code_theme
