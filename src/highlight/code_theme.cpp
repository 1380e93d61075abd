/*
 * Builds three code themes from one table, one column per theme, and turns a highlight's class
 * chains into per-character styles. Each theme is parsed once, on first use, into a map from class
 * name to CodeStyle. resolve folds a chain of classes over a theme, and characterStyles expands
 * every run into one style per position, resolving each nesting only once.
 */
#include "code_theme.h"

#include <array>

namespace {

struct ThemeRow {
    const char* className;
    std::array<const char*, 3> entries;  // tiger, java, fusion: "#RRGGBB", optionally " bold"/" italic"
};

constexpr ThemeRow themeRows[] = {
    {"name", {"#FFA500 bold", "#FF7F11 bold", "#8B65E0 bold"}},
    {"tag", {"#808080", "#778899", "#778899"}},
    {"meta", {"#808080", "#778899", "#778899"}},
    {"root", {"#FFFFFF", "#FFFFFF", "#FFFFFF"}},
    {"subst", {"#000000", "#000000", "#068DA9"}},
    {"comment", {"#888888", "#888888", "#888888"}},
    {"keyword", {"#BC6060 bold", "#FF7F11 bold", "#058ED9 bold"}},
    {"attribute", {"bold", "bold", "bold"}},
    {"selector-tag", {"bold", "bold", "bold"}},
    {"meta-keyword", {"bold", "bold", "bold"}},
    {"doctag", {"bold", "bold", "bold"}},
    {"type", {"#FFA500", "#BC6060", "#8B65E0"}},
    {"string", {"#FFA500", "#62BCBC", "#058ED9"}},
    {"number", {"#FFA500", "#8B65E0", "#FFA500"}},
    {"selector-id", {"#FFA500", "#4286F4", "#FFA500"}},
    {"selector-class", {"#FFA500", "#4286F4", "#FFA500"}},
    {"quote", {"#FFA500", "#4286F4", "#8B65E0"}},
    {"template-tag", {"#FFA500", "#4286F4", "#8B65E0"}},
    {"deletion", {"#FFA500", "#4286F4", "#8B65E0"}},
    {"title", {"#FFA500 bold", "#4286F4 bold", "#AC3931 bold"}},
    {"section", {"#FFA500 bold", "#4286F4 bold", "#8B65E0 bold"}},
    {"regexp", {"#BC6060", "#BC6060", "#AC3931"}},
    {"symbol", {"#FF0F00", "#BC6060", "#AC3931"}},
    {"variable", {"#BC6060", "#BC6060", "#AC3931"}},
    {"template-variable", {"#BC6060", "#BC6060", "#AC3931"}},
    {"link", {"#BC6060", "#BC6060", "#AC3931"}},
    {"selector-attr", {"#BC6060", "#BC6060", "#AC3931"}},
    {"selector-pseudo", {"#BC6060", "#BC6060", "#AC3931"}},
    {"literal", {"#000000", "#62BCBC", "#62BCBC"}},
    {"built_in", {"#FFA500", "#25C6C6", "#25C6C6"}},
    {"bullet", {"#FFA500", "#25C6C6", "#25C6C6"}},
    {"code", {"#FFA500", "#25C6C6", "#25C6C6"}},
    {"addition", {"#FFA500", "#25C6C6", "#25C6C6"}},
    {"meta-string", {"#4D99BF", "#4D99BF", "#4D99BF"}},
    {"emphasis", {"italic", "italic", "italic"}},
    {"strong", {"bold", "bold", "bold"}},
};

// Splits on spaces: "bold" and "italic" set flags and any other word is read as a colour, so an
// entry of only "bold" leaves the colour invalid and so sets none.
CodeStyle parseEntry(const char* entry)
{
    CodeStyle style;
    for (const QString& word : QString::fromLatin1(entry).split(u' ')) {
        if (word == u"bold")
            style.bold = true;
        else if (word == u"italic")
            style.italic = true;
        else
            style.colour = QColor(word);
    }
    return style;
}

CodeTheme makeTheme(const char* name, int column)
{
    CodeTheme theme{QString::fromLatin1(name), {}};
    for (const ThemeRow& row : themeRows)
        theme.styles.insert(QString::fromLatin1(row.className), parseEntry(row.entries[column]));
    return theme;
}

} // namespace

const CodeTheme& tigerCodeTheme()
{
    // A function-local static, parsed on the first call and shared by every later one.
    static const CodeTheme theme = makeTheme("tiger", 0);
    return theme;
}

const CodeTheme& javaCodeTheme()
{
    static const CodeTheme theme = makeTheme("java", 1);
    return theme;
}

const CodeTheme& fusionCodeTheme()
{
    static const CodeTheme theme = makeTheme("fusion", 2);
    return theme;
}

namespace code_theme {

TextStyle resolve(const CodeTheme& theme, const QStringList& classes)
{
    // Starts from the root colour, neither bold nor italic. Classes come outermost first, so a
    // later class with a colour overrides an earlier one, while bold and italic only accumulate.
    // For a chain [A, B] where A is only "bold" and B sets colour C, the result is C in bold. A
    // class without an entry is skipped.
    TextStyle style{theme.rootColour()};
    for (const QString& className : classes) {
        const auto entry = theme.styles.constFind(className);
        if (entry == theme.styles.constEnd())
            continue;
        if (entry->colour.isValid())
            style.colour = entry->colour;
        style.bold = style.bold || entry->bold;
        style.italic = style.italic || entry->italic;
    }
    return style;
}

std::vector<TextStyle> characterStyles(const CodeTheme& theme, const HighlightedText& text)
{
    std::vector<TextStyle> styles;
    // Runs with the same nesting share a style, so each nesting is resolved once per call however
    // many runs it has.
    QHash<int, TextStyle> byNesting;
    for (const HighlightRun& run : text.runs) {
        auto known = byNesting.constFind(run.nesting);
        if (known == byNesting.constEnd())
            known = byNesting.insert(run.nesting, resolve(theme, text.classesOf(run)));
        // Appends end − start copies, so the vector's length is the sum of the run lengths; an
        // empty run adds nothing.
        styles.insert(styles.end(), static_cast<size_t>(run.end - run.start), *known);
    }
    return styles;
}

} // namespace code_theme
