#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class CancelToken;
class Project;
class SoundPlayer;
struct RunRequest;

// The Run button's side of a run: one run at a time, through the run service, with the sound of
// the project's kind. The Remote/Local choice is read as each run starts. A stop kills the run
// with everything it started and says so in the output file. Destroying the controller stops a
// run in progress.
class RunController : public QObject {
    Q_OBJECT
public:
    RunController(std::shared_ptr<const Project> project, SoundPlayer& soundPlayer, QObject* parent = nullptr);
    ~RunController() override;

    bool isRunning() const { return _cancel != nullptr; }

    // Does nothing while a run is in progress: runs would share the output file and build files.
    void start(const QString& selectedPath);
    void stop();

signals:
    void runningChanged(bool running);
    // Something went wrong that the output file could not tell (it could not be written).
    void problem(const QString& reason);

private:
    static QCoro::Task<> _run(QPointer<RunController> self, RunRequest request);
    void _finish();
    void _report(const QString& line);

    std::shared_ptr<const Project> _project;
    SoundPlayer& _soundPlayer;
    std::shared_ptr<CancelToken> _cancel;
};
