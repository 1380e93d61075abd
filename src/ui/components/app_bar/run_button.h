#pragma once

#include <QAbstractButton>

class ThemeSwitcher;

// The play arrow that starts a run; while a run is in progress it shows a stop square instead and
// a press stops the run. Drawn in the theme's primary colour, never disabled.
class RunButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int iconSize = 30;

    explicit RunButton(ThemeSwitcher& themeSwitcher, QWidget* parent = nullptr);

    void setRunning(bool running);
    // The name of the file a press would run, for the tooltip; empty when the run needs none
    // (a Java project) or none is chosen.
    void setTarget(const QString& fileName);
    bool isRunning() const { return _running; }
    QSize sizeHint() const override { return {iconSize + 10, iconSize + 10}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemeSwitcher& _themeSwitcher;
    void _updateToolTip();

    bool _running = false;
    QString _target;
};
