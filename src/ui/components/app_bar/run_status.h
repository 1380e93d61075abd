#pragma once

#include "features/run_result.h"

#include <QTimer>
#include <QWidget>

#include <chrono>

class BusyIndicator;
class QLabel;
class RunController;
class ThemeSwitcher;

// Beside the Run button: while a run goes, what it is doing and for how long, with a turning arc;
// after it, how it ended and how long it took (a failure in the error colour), until the next
// run starts. Empty before the first run.
class RunStatus : public QWidget {
    Q_OBJECT
public:
    RunStatus(RunController& controller, ThemeSwitcher& themeSwitcher, QWidget* parent = nullptr);

    // The whole text, also when the label shows it shortened.
    QString text() const { return _text; }
    bool isFailure() const { return _failure; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _showRunning();
    void _showEnd(const RunResult& result, std::chrono::milliseconds elapsed);
    void _setText(const QString& text, bool failure);
    void _fitText();
    void _applyTheme();

    RunController& _controller;
    ThemeSwitcher& _themeSwitcher;
    BusyIndicator* _busy;
    QLabel* _label;
    QTimer _tick;
    QString _text;
    bool _failure = false;
};
