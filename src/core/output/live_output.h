#pragma once

#include "process/process_runner.h"

#include <QObject>
#include <QString>
#include <QTimer>

// Adds a running tool's lines to the end of the project's output file as the tool prints them,
// so the output pane shows a long build's progress. The first lines go out at once; what comes
// while a write is recent is gathered and written together a moment later, so a tool that floods
// its output costs a few writes a second, not one per line. Terminal colour codes are stripped.
//
// What it writes is a preview: the run's final write replaces the whole file. A failed write
// ends the echo, and the run's final write, which fails the same way, reports it. Destroying it
// drops whatever was not written yet, so nothing lands after the final write.
class LiveOutput : public QObject {
    Q_OBJECT
public:
    explicit LiveOutput(QString rootPath, QObject* parent = nullptr);

    void append(const QString& lines);
    // Sinks that append both channels of a tool, or only its standard error (for a compiler
    // whose standard output is its product, not something to read).
    ProcessEcho bothChannels();
    ProcessEcho errorsOnly();

private:
    void _write();

    QString _rootPath;
    QString _pending;
    QTimer _pause;
    bool _failed = false;
};
