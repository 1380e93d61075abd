#pragma once

#include "app_theme.h"

#include <QObject>

// The one application-wide theme holder. It notifies on every switch, also to the theme already
// selected, so listeners can rely on a redraw after any call.
class ThemeSwitcher : public QObject {
    Q_OBJECT
public:
    explicit ThemeSwitcher(QObject* parent = nullptr) : QObject(parent) {}

    AppTheme appTheme() const { return _appTheme; }
    const Theme& currentTheme() const { return themeFor(_appTheme); }

    void switchTheme(AppTheme theme)
    {
        _appTheme = theme;
        emit changed();
    }

signals:
    void changed();

private:
    AppTheme _appTheme = AppTheme::tiger;
};
