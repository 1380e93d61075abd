#pragma once

#include <QColor>
#include <QString>

#include <array>

enum class AppTheme { tiger, java, fusion };

inline constexpr std::array<AppTheme, 3> allAppThemes{AppTheme::tiger, AppTheme::java, AppTheme::fusion};

// The ten colour roles every page draws with; the rest of the look is shared by all themes.
struct Theme {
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
};

const Theme& tigerTheme();
const Theme& javaTheme();
const Theme& fusionTheme();
const Theme& themeFor(AppTheme theme);

// "tiger", "java", "fusion": the name the settings page shows for a theme.
QString appThemeName(AppTheme theme);
