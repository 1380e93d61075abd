#pragma once

#include <QObject>
#include <QPointer>

class QLabel;
class QWidget;
class ThemeSwitcher;

// Keeps the application's look in step with the theme holder. A change is shown as a 200 ms
// cross-fade: a picture of the window in the old look fades out over the re-styled window, so
// every page keeps its widgets and their state.
class ThemeLook : public QObject {
    Q_OBJECT
public:
    static constexpr int fadeMilliseconds = 200;

    ThemeLook(ThemeSwitcher& switcher, QWidget* window);

private:
    void _onThemeChanged();

    ThemeSwitcher& _switcher;
    QPointer<QWidget> _window;
    QPointer<QLabel> _fade;
};
