#include "app_theme.h"

#include "code_theme.h"

namespace {

Theme makeTheme(const char* name, const char* primary, const char* onPrimary, const char* secondary,
                const char* onSecondary, const char* tertiary, const char* onTertiary, const CodeTheme& codeTheme)
{
    return Theme{
        .name = QString::fromLatin1(name),
        .primary = QColor(primary),
        .onPrimary = QColor(onPrimary),
        .secondary = QColor(secondary),
        .onSecondary = QColor(onSecondary),
        .tertiary = QColor(tertiary),
        .onTertiary = QColor(onTertiary),
        .background = QColor("#1E1E1E"),
        .onBackground = QColor("#323233"),
        .primaryContainer = QColor("#252526"),
        .onPrimaryContainer = QColor("#F5F5F5"),
        .codeTheme = &codeTheme,
    };
}

} // namespace

const Theme& tigerTheme()
{
    static const Theme theme = makeTheme("tiger", "#FF7F11", "#050401", "#F5F5F5", "#303036", "#050401", "#F5F5F5",
                                         tigerCodeTheme());
    return theme;
}

const Theme& javaTheme()
{
    static const Theme theme = makeTheme("java", "#058ED9", "#F5F5F5", "#FF7F11", "#050401", "#AC3931", "#F5F5F5",
                                         javaCodeTheme());
    return theme;
}

const Theme& fusionTheme()
{
    static const Theme theme = makeTheme("fusion", "#AC3931", "#050401", "#F5F5F5", "#303036", "#058ED9", "#F5F5F5",
                                         fusionCodeTheme());
    return theme;
}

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

QString appThemeName(AppTheme theme)
{
    return themeFor(theme).name;
}
