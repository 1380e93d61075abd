#include "run_controller.h"

#include "sound_player.h"

#include "error.h"
#include "features/aspect.h"
#include "features/tiger/brindle_remote.h"
#include "model/node.h"
#include "model/project.h"
#include "output/file_utils.h"
#include "prefs/shared_prefs_handler.h"
#include "process/cancel_token.h"

#include <QPointer>

namespace {

const QString nothingSelectedLine = QStringLiteral(
    "[ERROR] No Tiger file is selected. Pick the Tiger file to run in the file tree, then press Run again.");

} // namespace

RunController::RunController(std::shared_ptr<const Project> project, SoundPlayer& soundPlayer, QObject* parent)
    : QObject(parent),
      _project(std::move(project)),
      _soundPlayer(soundPlayer),
      _brindleRemote(std::make_shared<BrindleRemote>())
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
    emit runningChanged(true);
    // The run is under way (its first tool started) before the sound is even looked at, so a
    // sound that is slow to load or can't play never holds the run up.
    _run(QPointer<RunController>(this), _project, _brindleRemote, _cancel, isRemote, selectedPath);
    for (const Aspect& aspect : _project->getAspects())
        _soundPlayer.play(aspect.getType() == AspectType::maven ? RunSound::pouringCoffee : RunSound::tigerRoar);
}

void RunController::stop()
{
    if (_cancel)
        _cancel->cancel();
}

QCoro::Task<> RunController::_run(QPointer<RunController> self, std::shared_ptr<const Project> project,
                                  std::shared_ptr<BrindleRemote> brindleRemote, std::shared_ptr<CancelToken> cancel,
                                  bool isRemote, QString selectedPath)
{
    for (const Aspect& aspect : project->getAspects()) {
        for (const auto& feature : aspect.getFeatures()) {
            if (cancel->isCancelled())
                break;
            if (aspect.getType() == AspectType::maven && feature->getType() == FeatureType{MavenFeature::exec}) {
                co_await feature->execute(project, QStringList(), cancel);
            } else if (aspect.getType() == AspectType::brindle && feature->getType() == FeatureType{TigerFeature::exec}) {
                // A named list: GCC 12 miscompiles a braced list built inside a co_await.
                const QStringList source(selectedPath);
                if (selectedPath.isEmpty()) {
                    if (self)
                        self->_report(nothingSelectedLine);
                } else if (isRemote) {
                    co_await brindleRemote->execute(project, source, cancel);
                } else {
                    co_await feature->execute(project, source, cancel);
                }
            }
        }
    }
    if (self)
        self->_finish();
}

void RunController::_finish()
{
    _cancel.reset();
    emit runningChanged(false);
}

void RunController::_report(const QString& text)
{
    try {
        file_utils::writeOutput(text, _project->getRootNode().getPath());
    } catch (const QuillonError& error) {
        emit problem(error.message());
    }
}
