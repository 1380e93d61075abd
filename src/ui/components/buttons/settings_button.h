#pragma once

#include "icon_button.h"

struct AppContext;

// The gear that shows the settings page over the current page.
class SettingsButton : public IconButton {
    Q_OBJECT
public:
    explicit SettingsButton(AppContext& context, QWidget* parent = nullptr);
};
