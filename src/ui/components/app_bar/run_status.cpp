/*
 * Shows the run controller's state as one line of text beside a busy indicator. While a run goes,
 * a 250 ms timer and each stage change rebuild the text from the controller's stage and elapsed
 * time; the ended signal replaces it with the outcome, in the error colour only when the run
 * neither succeeded nor was stopped. The whole text stays in _text, and the label gets a
 * middle-elided copy that is fitted again on each resize of the label.
 */
#include "run_status.h"

#include "run_controller.h"

#include "components/file_detail/busy_indicator.h"
#include "look/look_roles.h"
#include "look/theme_switcher.h"
#include "run/run_status_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Often enough that the seconds never visibly lag behind the clock.
constexpr int tickMilliseconds = 250;

} // namespace

RunStatus::RunStatus(RunController& controller, ThemeSwitcher& themeSwitcher, QWidget* parent)
    : QWidget(parent),
      _controller(controller),
      _themeSwitcher(themeSwitcher),
      _busy(new BusyIndicator(this, 18)),
      _label(new QLabel(this))
{
    _label->setObjectName(QStringLiteral("runStatus"));
    _label->setTextFormat(Qt::PlainText);
    // A long command line is cut to the room there is, never pushing the buttons away.
    _label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The filter lets this widget see the label's resizes, which change how much text fits.
    _label->installEventFilter(this);
    _busy->hide();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(_label, 1);
    layout->addWidget(_busy);

    _tick.setInterval(tickMilliseconds);
    connect(&_tick, &QTimer::timeout, this, &RunStatus::_showRunning);
    // RunController sends ended before runningChanged(false), so on stop the ended text is already
    // in place and only the timer needs stopping.
    connect(&_controller, &RunController::runningChanged, this, [this](bool running) {
        _busy->setVisible(running);
        if (!running) {
            _tick.stop();
            return;
        }
        _tick.start();
        // Shown at once, so the text changes with the start rather than a tick later.
        _showRunning();
    });
    connect(&_controller, &RunController::stageChanged, this, &RunStatus::_showRunning);
    connect(&_controller, &RunController::ended, this, &RunStatus::_showEnd);
    connect(&_themeSwitcher, &ThemeSwitcher::changed, this, &RunStatus::_applyTheme);
    _applyTheme();
}

void RunStatus::_showRunning()
{
    _setText(run_status_text::running(_controller.stage(), _controller.elapsed()), false);
}

void RunStatus::_showEnd(const RunResult& result, std::chrono::milliseconds elapsed)
{
    // A stopped run is not shown as a failure, even though it did not succeed.
    _setText(run_status_text::ended(result, elapsed), !result.succeeded && !result.stopped);
}

void RunStatus::_setText(const QString& text, bool failure)
{
    _text = text;
    // The text role is set only when the failure flag flips, not on every tick.
    if (failure != _failure) {
        _failure = failure;
        look_roles::setTextRole(_label, failure ? TextRole::error : TextRole::onPrimaryContainer);
    }
    _label->setToolTip(text);
    _fitText();
}

void RunStatus::_fitText()
{
    // Middle elision keeps both the start and the end of a long text, cut to the label's current
    // width.
    _label->setText(_label->fontMetrics().elidedText(_text, Qt::ElideMiddle, _label->width()));
}

bool RunStatus::eventFilter(QObject* watched, QEvent* event)
{
    // The label's room changes with the window and as the busy arc comes and goes.
    if (watched == _label && event->type() == QEvent::Resize)
        _fitText();
    // Returns the base result, false here, so the label still gets its resize and nothing is
    // swallowed.
    return QWidget::eventFilter(watched, event);
}

void RunStatus::_applyTheme()
{
    _busy->setColour(_themeSwitcher.currentTheme().primary);
    // Sets the role again on each theme change, whereas _setText sets it only when the flag flips.
    look_roles::setTextRole(_label, _failure ? TextRole::error : TextRole::onPrimaryContainer);
}
