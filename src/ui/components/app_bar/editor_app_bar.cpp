/*
 * Builds the editor's top bar: a back button, a hidden problem label, the run status, run, new
 * project, open project and settings buttons. Back, new project and open project do not act at
 * once; each hands _leaveRequest a continuation, so the owner decides whether leaving goes ahead.
 * Settings is passed straight on. The run button either stops the RunController or asks the owner
 * to run, and the controller's runningChanged and problem signals update the button and the label.
 */
#include "editor_app_bar.h"

#include "run_button.h"
#include "run_controller.h"
#include "run_status.h"
#include "sound_player.h"

#include "shell/app_context.h"
#include "look/look_roles.h"
#include "shell/navigator.h"
#include "components/buttons/icon_button.h"
#include "components/buttons/new_project_button.h"
#include "components/buttons/open_project_button.h"
#include "components/buttons/settings_button.h"

#include <QHBoxLayout>
#include <QLabel>

// Members are initialized in declaration order, and _runController takes *_soundPlayer, so
// _soundPlayer must be declared first.
EditorAppBar::EditorAppBar(std::shared_ptr<const Project> project, AppContext& context, LeaveRequest leaveRequest,
                           QWidget* parent)
    : QWidget(parent),
      _leaveRequest(std::move(leaveRequest)),
      _soundPlayer(new SoundPlayer(this)),
      _runController(new RunController(std::move(project), *_soundPlayer, this)),
      _backButton(new IconButton(IconShape::backArrow, context.themeSwitcher, 30, this)),
      _runButton(new RunButton(context.themeSwitcher, this)),
      _runStatus(new RunStatus(*_runController, context.themeSwitcher, this)),
      _newProjectButton(new NewProjectButton(OPButtonStyle::textButton, this)),
      _openProjectButton(new OpenProjectButton(OPButtonStyle::textButton, this)),
      _problem(new QLabel(this))
{
    look_roles::setSurface(this, Surface::onBackground);
    setAttribute(Qt::WA_StyledBackground);
    _backButton->setObjectName(QStringLiteral("backButton"));
    _backButton->setToolTip(tr("Back"));
    // Plain text keeps characters in a reason from being read as markup.
    _problem->setTextFormat(Qt::PlainText);
    // The label stays hidden until showProblem gets a non-empty reason.
    _problem->hide();

    auto* settings = new SettingsButton(context.themeSwitcher, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(_backButton);
    // The stretch pushes everything after the back button to the right edge.
    layout->addStretch(1);
    layout->addWidget(_problem);
    _runStatus->setMaximumWidth(420);
    // Stretch factor 2 lets the status take spare width, but never more than 420 pixels.
    layout->addWidget(_runStatus, 2);
    layout->addWidget(_runButton);
    layout->addWidget(_newProjectButton);
    layout->addWidget(_openProjectButton);
    layout->addSpacing(10);
    layout->addWidget(settings);
    layout->addSpacing(10);
    setMinimumHeight(56);

    Navigator& navigator = context.navigator;
    // The navigator is captured by reference, so the AppContext that owns it must outlive this
    // bar.
    connect(_backButton, &QAbstractButton::clicked, this,
            [this, &navigator] { _leaveRequest([&navigator] { navigator.pop(); }); });
    connect(_newProjectButton, &QAbstractButton::clicked, this,
            [this] { _leaveRequest([this] { emit newProjectRequested(); }); });
    connect(_openProjectButton, &QAbstractButton::clicked, this,
            [this] { _leaveRequest([this] { emit openProjectRequested(); }); });
    // The settings page goes over the workspace, which stays with its edits: nothing to ask.
    connect(settings, &QAbstractButton::clicked, this, &EditorAppBar::settingsRequested);

    connect(_runButton, &QAbstractButton::clicked, this, &EditorAppBar::_onRunPressed);
    connect(_runController, &RunController::runningChanged, _runButton, &RunButton::setRunning);
    connect(_runController, &RunController::problem, this, &EditorAppBar::showProblem);
}

QString EditorAppBar::problemText() const
{
    // A hidden label counts as no problem, even if it still holds old text.
    return _problem->isHidden() ? QString() : _problem->text();
}

void EditorAppBar::showProblem(const QString& reason)
{
    _problem->setText(reason);
    // An empty reason hides the label, which is how a problem is cleared.
    _problem->setVisible(!reason.isEmpty());
}

EditorAppBar::~EditorAppBar() = default;

void EditorAppBar::_onRunPressed()
{
    // The same button stops a running program instead of starting a second one.
    if (_runController->isRunning())
        _runController->stop();
    else
        emit runRequested();
}
