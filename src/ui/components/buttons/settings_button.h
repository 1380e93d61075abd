#pragma once

#include "icon_button.h"

// The gear. It only says it was pressed; the shell shows the settings page.
class SettingsButton : public IconButton {
    Q_OBJECT
public:
    explicit SettingsButton(ThemeSwitcher& themeSwitcher, QWidget* parent = nullptr);
};
