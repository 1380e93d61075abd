#pragma once

#include "editing/file_watch.h"

#include <QHash>
#include <QObject>

class EditorModel;
struct FileEditor;
struct SourceFile;

// Keeps the open tabs in step with their files on disk. A file another program changed is read
// again off the user-interface thread; a tab without unsaved edits then takes the new text, a tab
// with edits is marked as changed on disk so the user can choose, and a missing file marks its tab
// deleted.
class DiskChanges : public QObject {
    Q_OBJECT
public:
    explicit DiskChanges(EditorModel& model, QObject* parent = nullptr);

    // Reads the file again and puts its text into the tab, whatever edits the tab has.
    void reload(const FileEditor& entry);

private:
    void _watchOpenFiles();
    void _read(const QString& path, bool replaceEdits);
    void _apply(const QString& path, SourceFile file, bool replaceEdits);

    EditorModel& _model;
    FileWatch _watch;
    // The newest read of each path; an older read that finishes later is dropped.
    QHash<QString, quint64> _latestRead;
    quint64 _reads = 0;
};
