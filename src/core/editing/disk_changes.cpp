/*
 * Keeps a watch on the paths of the model's open files and refreshes that set on every model
 * change. A change event, or an explicit reload, reads the file on a worker thread, and the result
 * is applied back through the model. Each read takes a sequence number stored per path, so only
 * the newest read of a path is applied and older ones that finish later are dropped. Applying
 * chooses between marking the tab deleted, noting the same text under a new stamp, reloading the
 * text, or marking it changed.
 */
#include "editing/disk_changes.h"

#include "editing/editor_model.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

DiskChanges::DiskChanges(EditorModel& model, QObject* parent) : QObject(parent), _model(model)
{
    // Opening or closing a tab emits changed, so the watched set follows the tabs.
    connect(&_model, &EditorModel::changed, this, &DiskChanges::_watchOpenFiles);
    connect(&_watch, &FileWatch::fileChanged, this, [this](const QString& path) { _read(path, false); });
    _watchOpenFiles();
}

void DiskChanges::reload(const FileEditor& entry)
{
    _read(entry.path, true);
}

void DiskChanges::_watchOpenFiles()
{
    QStringList paths;
    for (int index = 0; index < _model.numberOfFiles(); ++index)
        paths.append(_model.getFileWithIndex(index).path);
    _watch.setFiles(paths);
}

void DiskChanges::_read(const QString& path, bool replaceEdits)
{
    // For example, two events for one path start reads 1 and 2; if read 1 finishes last, the hash
    // holds 2 or nothing, and read 1 is dropped.
    const quint64 read = ++_reads;
    _latestRead.insert(path, read);
    auto* reading = new QFutureWatcher<SourceFile>(this);
    connect(reading, &QFutureWatcher<SourceFile>::finished, this, [this, reading, path, read, replaceEdits] {
        reading->deleteLater();
        if (_latestRead.value(path) != read)
            return;
        // Removing the entry keeps the hash small; a stale read finishing afterwards sees 0 and is
        // dropped.
        _latestRead.remove(path);
        _apply(path, reading->result(), replaceEdits);
    });
    reading->setFuture(QtConcurrent::run(source_file::read, path));
}

void DiskChanges::_apply(const QString& path, SourceFile file, bool replaceEdits)
{
    // The tab may have been closed while its file was read.
    const int index = _model.indexOfPath(path);
    if (index < 0)
        return;
    FileEditor& entry = _model.getFileWithIndex(index);
    if (!file.stamp.exists) {
        if (entry.diskState != DiskState::deleted)
            _model.setDiskState(entry, DiskState::deleted);
        return;
    }
    // A read-only side on either end never counts as the same text, so it goes on to a reload or a
    // changed mark.
    const bool sameText = !file.readOnly && !entry.readOnly && file.text == entry.code && file.format == entry.lineFormat;
    if (sameText && !replaceEdits)
        _model.noteSameOnDisk(entry, file.stamp);
    else if (replaceEdits || !entry.hasUnsavedEdits)
        _model.reloadFile(entry, std::move(file));
    else if (entry.diskState != DiskState::changed)
        _model.setDiskState(entry, DiskState::changed);
}
