/*
 * Joins the app bar's run controls to the workspace. start skips a run already in progress, clears
 * the old problem, saves every edit and then runs the current target. The button's label follows
 * both the tree selection and the editor model. The output pane opens either on the run's first
 * printed text or when a run ends in failure without having been stopped.
 */
#include "workspace_run.h"

#include "components/app_bar/editor_app_bar.h"
#include "components/app_bar/run_button.h"
#include "components/app_bar/run_controller.h"
#include "components/editor/code_editor.h"
#include "components/file_detail/file_detail.h"
#include "components/file_tree/file_provider.h"
#include "components/output_box/output_box.h"
#include "components/output_box/output_view.h"
#include "editing/editor_model.h"
#include "run/run_target.h"

#include <QFileInfo>

WorkspaceRun::WorkspaceRun(ProjectType kind, EditorAppBar& appBar, FileDetail& fileDetail, FileProvider& fileProvider,
                           QObject* parent)
    : QObject(parent),
      _kind(kind),
      _appBar(appBar),
      _fileDetail(fileDetail),
      _fileProvider(fileProvider)
{
    RunController& controller = _appBar.runController();
    connect(&_appBar, &EditorAppBar::runRequested, this, &WorkspaceRun::start);
    connect(&_fileProvider, &FileProvider::changed, this, &WorkspaceRun::_showTarget);
    connect(&_fileDetail.editorModel(), &EditorModel::changed, this, &WorkspaceRun::_showTarget);
    connect(_fileDetail.outputBox()->view(), &OutputView::linesChanged, this, &WorkspaceRun::_onOutputChanged);
    connect(&controller, &RunController::ended, this, [this](const RunResult& result) {
        // A stopped run never opens the pane; a failure opens it whatever the state of
        // _revealOnOutput.
        if (!result.succeeded && !result.stopped)
            _fileDetail.outputBox()->openForRun();
    });
    _showTarget();
}

QString WorkspaceRun::target() const
{
    const EditorModel& model = _fileDetail.editorModel();
    // The current index is read only when there is at least one tab; with no tabs the active tab
    // is empty.
    const QString activeTab = model.numberOfFiles() > 0 ? model.getFileWithIndex(model.currentIndex()).path : QString();
    return run_target::choose(_kind, activeTab, _fileProvider.selectedEntity());
}

void WorkspaceRun::start()
{
    RunController& controller = _appBar.runController();
    if (controller.isRunning())
        return;
    // Clearing first keeps an earlier message from staying on screen when this run goes ahead.
    _appBar.showProblem(QString());
    if (const QStringList failures = _fileDetail.codeEditor()->saveAllEdits(); !failures.isEmpty()) {
        // Each save failure is joined with a space into one message, and the run stops there.
        _appBar.showProblem(QStringLiteral("Not run: %1").arg(failures.join(u' ')));
        return;
    }
    // Set before the controller starts, so the first lines this run prints open the pane.
    _revealOnOutput = true;
    controller.start(target());
}

void WorkspaceRun::stop()
{
    _appBar.runController().stop();
}

void WorkspaceRun::_showTarget()
{
    // The button shows only the file name; an empty target gives an empty label.
    _appBar.runButton()->setTarget(QFileInfo(target()).fileName());
}

void WorkspaceRun::_onOutputChanged()
{
    // Emptied as a run starts: nothing printed yet.
    if (!_revealOnOutput || _fileDetail.outputBox()->view()->lines().text().isEmpty())
        return;
    _revealOnOutput = false;
    _fileDetail.outputBox()->openForRun();
}
