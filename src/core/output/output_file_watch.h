#pragma once

#include "output_lines.h"

#include <QFileSystemWatcher>
#include <QFutureWatcher>
#include <QObject>
#include <QString>

// Keeps the lines of a project's output file current. The file is watched for rewrites and its
// folder for the file appearing or disappearing; while the folder does not exist yet the project
// root is watched for it, so a workspace opened before the first run still sees that run's output.
// Reads happen off the user-interface thread, one at a time; a change during a read triggers one
// more read, so the last text written is the one shown. Destroying the watch ends all of it.
class OutputFileWatch : public QObject {
    Q_OBJECT
public:
    OutputFileWatch(const QString& rootPath, const QString& outputFilePath, QObject* parent = nullptr);

    const QString& outputFilePath() const { return _outputFilePath; }
    const OutputLines& lines() const { return _lines; }

signals:
    void linesChanged();

private:
    void _watchWhatExists();
    void _onFolderChanged();
    void _read();
    void _onReadFinished();

    QString _rootPath;
    QString _outputFolderPath;
    QString _outputFilePath;
    bool _outputFileExisted = false;
    bool _readAgain = false;
    OutputLines _lines;
    QFileSystemWatcher _watcher;
    QFutureWatcher<OutputLines> _reading;
};
