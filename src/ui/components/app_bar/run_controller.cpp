#include "run_controller.h"

#include "sound_player.h"

#include "error.h"
#include "model/node.h"
#include "model/project.h"
#include "output/file_utils.h"
#include "prefs/shared_prefs_handler.h"
#include "process/cancel_token.h"
#include "run/run_service.h"

#include <QPointer>

namespace {

const QString nothingSelectedLine = QStringLiteral(
    "[ERROR] No Tiger file is selected. Pick the Tiger file to run in the file tree, then press Run again.");

} // namespace

RunController::RunController(std::shared_ptr<const Project> project, SoundPlayer& soundPlayer, QObject* parent)
    : QObject(parent),
      _project(std::move(project)),
      _soundPlayer(soundPlayer)
{
}

RunController::~RunController()
{
    if (_cancel)
        _cancel->cancel();
}

void RunController::start(const QString& selectedPath)
{
    if (isRunning())
        return;
    // Read now, not when the workspace opened: the choice the settings page shows is the one used.
    const bool isRemote = shared_prefs_handler::getIsRemoteSelected();
    _cancel = std::make_shared<CancelToken>();
    _stage.reset();
    _clock.start();
    auto progress = std::make_shared<RunProgress>();
    connect(progress.get(), &RunProgress::stageEntered, this, [this](const RunStage& stage) {
        _stage = stage;
        emit stageChanged(stage);
    });
    emit runningChanged(true);
    // The run is under way (its first tool started) before the sound is even looked at, so a
    // sound that is slow to load or can't play never holds the run up.
    _run(QPointer<RunController>(this),
         RunRequest{_project->getRootNode().getPath(), _project->kind(), isRemote, selectedPath, _cancel, progress});
    switch (_project->kind()) {
    case ProjectType::java:
        _soundPlayer.play(RunSound::pouringCoffee);
        break;
    case ProjectType::tiger:
        _soundPlayer.play(RunSound::tigerRoar);
        break;
    case ProjectType::nan:
        break;
    }
}

void RunController::stop()
{
    if (_cancel)
        _cancel->cancel();
}

QCoro::Task<> RunController::_run(QPointer<RunController> self, RunRequest request)
{
    // The tree's selection is the button's own input, so the hint about it is given here.
    if (request.kind == ProjectType::tiger && request.selectedPath.isEmpty()) {
        if (self)
            self->_finish(self->_report(nothingSelectedLine));
        co_return;
    }
    const RunResult result = co_await run_service::run(request);
    if (self && !result.outputProblem.isEmpty())
        emit self->problem(result.outputProblem);
    if (self)
        self->_finish(result);
}

void RunController::_finish(const RunResult& result)
{
    _cancel.reset();
    emit ended(result, elapsed());
    emit runningChanged(false);
}

RunResult RunController::_report(const QString& text)
{
    try {
        file_utils::writeOutput(text, _project->getRootNode().getPath());
    } catch (const QuillonError& error) {
        emit problem(error.message());
    }
    return RunResult::failure(text);
}
