#pragma once

#include "model/node_type.h"

#include <QObject>
#include <QString>

class EditorAppBar;
class FileDetail;
class FileProvider;

// The workspace's part in a run. Run works on what the user looks at: for a Tiger project the
// Tiger file of the active tab, else the tree's selection, and the Run button's tooltip names it.
// Every open file with unsaved edits is saved first, as the save command does; if a save fails,
// nothing runs and the app bar says which file and why. The output pane opens by itself to a
// readable height when the run prints or fails, unless the user has set its height.
class WorkspaceRun : public QObject {
    Q_OBJECT
public:
    WorkspaceRun(ProjectType kind, EditorAppBar& appBar, FileDetail& fileDetail, FileProvider& fileProvider,
                 QObject* parent = nullptr);

    // Does nothing while a run is in progress.
    void start();
    void stop();
    // The file Run would work on now; empty for a Java project.
    QString target() const;

private:
    void _showTarget();
    void _onOutputChanged();

    ProjectType _kind;
    EditorAppBar& _appBar;
    FileDetail& _fileDetail;
    FileProvider& _fileProvider;
    // Set as a run starts: the run's first lines, or its failure, open the pane. Stays set past
    // the run's end until its last lines arrive, since the pane reads the file after it is written.
    bool _revealOnOutput = false;
};
