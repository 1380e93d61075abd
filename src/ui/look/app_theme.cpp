/*
 * Defines the three Theme instances. Each is built by makeTheme from three parts: a ThemeColours
 * of hex strings for the colours that vary between themes, the surface and light-text colours
 * shared by all themes, and a code theme linked by pointer. Each accessor keeps its theme in a
 * function-local static, so the theme is built on the first call and the returned reference stays
 * valid for the rest of the program. themeFor maps an AppTheme to one of them.
 */
#include "app_theme.h"

#include "code_theme.h"

namespace {

// What a theme chooses; the surfaces and the light text on them are the same in every theme.
struct ThemeColours {
    // Colour names in the text form QColor parses; one that does not parse gives an invalid
    // QColor.
    const char* primary;
    const char* onPrimary;
    const char* secondary;
    const char* onSecondary;
    const char* tertiary;
    const char* onTertiary;
    const char* errorText;
    const char* warningText;
    const char* infoText;
    const char* debugText;
};

// Keeps only the address of codeTheme, so the code theme passed in must outlive the Theme.
Theme makeTheme(const char* name, const ThemeColours& colours, const CodeTheme& codeTheme)
{
    // Designated initialisers have to follow Theme's declaration order.
    return Theme{
        .name = QString::fromLatin1(name),
        .primary = QColor(colours.primary),
        .onPrimary = QColor(colours.onPrimary),
        .secondary = QColor(colours.secondary),
        .onSecondary = QColor(colours.onSecondary),
        .tertiary = QColor(colours.tertiary),
        .onTertiary = QColor(colours.onTertiary),
        .background = QColor("#1E1E1E"),
        .onBackground = QColor("#323233"),
        .primaryContainer = QColor("#252526"),
        .onPrimaryContainer = QColor("#F5F5F5"),
        .errorText = QColor(colours.errorText),
        .warningText = QColor(colours.warningText),
        .infoText = QColor(colours.infoText),
        .debugText = QColor(colours.debugText),
        .codeTheme = &codeTheme,
    };
}

} // namespace

const Theme& tigerTheme()
{
    // The orange accent would pass for a warning: warnings are yellow here.
    static const Theme theme = makeTheme("tiger",
                                         {
                                             .primary = "#FF7F11",
                                             .onPrimary = "#050401",
                                             .secondary = "#F5F5F5",
                                             .onSecondary = "#303036",
                                             .tertiary = "#050401",
                                             .onTertiary = "#F5F5F5",
                                             .errorText = "#FF6B5E",
                                             .warningText = "#FFD166",
                                             .infoText = "#4FC3F7",
                                             .debugText = "#A8A8A8",
                                         },
                                         tigerCodeTheme());
    return theme;
}

const Theme& javaTheme()
{
    // Information in a lighter shade of the blue accent, warnings in the orange of the secondary.
    static const Theme theme = makeTheme("java",
                                         {
                                             .primary = "#058ED9",
                                             .onPrimary = "#F5F5F5",
                                             .secondary = "#FF7F11",
                                             .onSecondary = "#050401",
                                             .tertiary = "#AC3931",
                                             .onTertiary = "#F5F5F5",
                                             .errorText = "#FF6B6B",
                                             .warningText = "#FFA94D",
                                             .infoText = "#4DB8FF",
                                             .debugText = "#9E9E9E",
                                         },
                                         javaCodeTheme());
    return theme;
}

const Theme& fusionTheme()
{
    // The red accent is too dark to read as text on these surfaces; errors take a lighter red.
    static const Theme theme = makeTheme("fusion",
                                         {
                                             .primary = "#AC3931",
                                             .onPrimary = "#050401",
                                             .secondary = "#F5F5F5",
                                             .onSecondary = "#303036",
                                             .tertiary = "#058ED9",
                                             .onTertiary = "#F5F5F5",
                                             .errorText = "#FF7A70",
                                             .warningText = "#FFB454",
                                             .infoText = "#64B5F6",
                                             .debugText = "#A8A8A8",
                                         },
                                         fusionCodeTheme());
    return theme;
}

// AppTheme::fusion, and any value outside the enum, falls through to the fusion theme.
const Theme& themeFor(AppTheme theme)
{
    switch (theme) {
    case AppTheme::tiger:
        return tigerTheme();
    case AppTheme::java:
        return javaTheme();
    case AppTheme::fusion:
        break;
    }
    return fusionTheme();
}

// The name given to makeTheme; for example, AppTheme::java gives "java".
QString appThemeName(AppTheme theme)
{
    return themeFor(theme).name;
}
