#pragma once

#include "features/run_progress.h"
#include "features/run_result.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class CancelToken;
class Project;
class SoundPlayer;
struct RunRequest;

// The Run button's side of a run: one run at a time, through the run service, with the sound of
// the project's kind. The Remote/Local choice is read as each run starts. A stop kills the run
// with everything it started and says so in the output file. Destroying the controller stops a
// run in progress. It keeps the time and the stage of the run for the status beside the button.
class RunController : public QObject {
    Q_OBJECT
public:
    RunController(std::shared_ptr<const Project> project, SoundPlayer& soundPlayer, QObject* parent = nullptr);
    ~RunController() override;

    bool isRunning() const { return _cancel != nullptr; }
    // The stage the run in progress has reached; none before its first stage.
    const std::optional<RunStage>& stage() const { return _stage; }
    // Since the last run started.
    std::chrono::milliseconds elapsed() const { return std::chrono::milliseconds(_clock.elapsed()); }

    // Does nothing while a run is in progress: runs would share the output file and build files.
    void start(const QString& selectedPath);
    void stop();

signals:
    void runningChanged(bool running);
    void stageChanged(const RunStage& stage);
    // Sent before runningChanged(false), with how long the run took.
    void ended(const RunResult& result, std::chrono::milliseconds elapsed);
    // Something went wrong that the output file could not tell (it could not be written).
    void problem(const QString& reason);

private:
    static QCoro::Task<> _run(QPointer<RunController> self, RunRequest request);
    void _finish(const RunResult& result);
    RunResult _report(const QString& line);

    std::shared_ptr<const Project> _project;
    SoundPlayer& _soundPlayer;
    std::shared_ptr<CancelToken> _cancel;
    std::optional<RunStage> _stage;
    QElapsedTimer _clock;
};
