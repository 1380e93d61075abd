/*
 * A 30-pixel gear IconButton with a fixed object name and a Settings tooltip.
 */
#include "settings_button.h"

SettingsButton::SettingsButton(ThemeSwitcher& themeSwitcher, QWidget* parent)
    : IconButton(IconShape::gear, themeSwitcher, 30, parent)
{
    setObjectName(QStringLiteral("settingsButton"));
    setToolTip(tr("Settings"));
}
