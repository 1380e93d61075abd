#pragma once

#include <QObject>
#include <QString>

#include <memory>

// What a run is busy with at the moment, for whoever shows the run's progress.
struct RunStage {
    enum class Kind {
        command,           // a tool run as typed: subject is its command line ("mvn clean install")
        compiling,         // subject is the source file's name
        linking,           // subject is the executable's name
        running,           // subject is the executable's name
        waitingForService, // the remote compile service has the source; no subject
    };

    Kind kind = Kind::command;
    QString subject;

    bool operator==(const RunStage&) const = default;
};

// Lets a run tell whoever started it which stage it has reached.
class RunProgress : public QObject {
    Q_OBJECT
public:
    void enter(const RunStage& stage) { emit stageEntered(stage); }

    // Runs take their progress as an optional shared pointer: this spares each stage a null check.
    static void report(const std::shared_ptr<RunProgress>& progress, const RunStage& stage)
    {
        if (progress)
            progress->enter(stage);
    }

signals:
    void stageEntered(const RunStage& stage);
};
