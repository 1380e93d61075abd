#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class BrindleRemote;
class CancelToken;
class Project;
class SoundPlayer;

// Runs the open project with its tool chain, one run at a time: a Maven exec for a Java project,
// a local or remote compile-and-run of the selected file for a Tiger project. The Remote/Local
// choice is read as each run starts. A stop kills the run with everything it started and says so
// in the output file. Destroying the controller stops a run in progress.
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
    static QCoro::Task<> _run(QPointer<RunController> self, std::shared_ptr<const Project> project,
                              std::shared_ptr<BrindleRemote> brindleRemote, std::shared_ptr<CancelToken> cancel,
                              bool isRemote, QString selectedPath);
    void _finish();
    void _report(const QString& line);

    std::shared_ptr<const Project> _project;
    SoundPlayer& _soundPlayer;
    std::shared_ptr<BrindleRemote> _brindleRemote;
    std::shared_ptr<CancelToken> _cancel;
};
