#pragma once

#include <QColor>
#include <QString>

#include <array>

struct CodeTheme;

enum class AppTheme { tiger, java, fusion };

inline constexpr std::array<AppTheme, 3> allAppThemes{AppTheme::tiger, AppTheme::java, AppTheme::fusion};

// A theme: its name, the ten colour roles every page draws with, the colours of what the tools
// print and the code colours that go with them; the rest of the look is shared by all themes.
struct Theme {
    // "tiger", "java", "fusion": the name the settings page shows.
    QString name;
    QColor primary;
    QColor onPrimary;
    QColor secondary;
    QColor onSecondary;
    QColor tertiary;
    QColor onTertiary;
    QColor background;
    QColor onBackground;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    // Output lines of each level, and problems marked in code; readable as text on the background
    // (the output pane) and on the primary container (the code).
    QColor errorText;
    QColor warningText;
    QColor infoText;
    QColor debugText;
    // The colours of highlighted code that go with this theme.
    const CodeTheme* codeTheme = nullptr;
};

const Theme& tigerTheme();
const Theme& javaTheme();
const Theme& fusionTheme();
const Theme& themeFor(AppTheme theme);

// "tiger", "java", "fusion": the name the settings page shows for a theme.
QString appThemeName(AppTheme theme);
