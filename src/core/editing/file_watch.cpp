/*
 * Watches each wanted file through QFileSystemWatcher and also the folder holding it, keeping a
 * stamp per path. A file event renews the file's watch, refreshes its stamp and reports the path.
 * A folder event compares every watched file in that folder with its stored stamp and reports only
 * the files whose stamp differs. Renewing a watch replaces it when the path now names another
 * inode, drops it when the file is gone, and adds one when a regular file has appeared.
 */
#include "file_watch.h"

#include <QFileInfo>
#include <QSet>

namespace {

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

FileWatch::FileWatch(QObject* parent) : QObject(parent)
{
    connect(&_watcher, &QFileSystemWatcher::fileChanged, this, &FileWatch::_onFileEvent);
    connect(&_watcher, &QFileSystemWatcher::directoryChanged, this, &FileWatch::_onFolderEvent);
}

void FileWatch::setFiles(const QStringList& paths)
{
    // Duplicate paths collapse into one.
    const QSet<QString> wanted(paths.begin(), paths.end());
    QSet<QString> folders;
    for (const QString& path : wanted)
        folders.insert(folderOf(path));

    // Paths no longer wanted lose their stamp, inode and file watch; paths still wanted keep their
    // old stamp.
    for (auto stamp = _stamps.begin(); stamp != _stamps.end();) {
        if (wanted.contains(stamp.key())) {
            ++stamp;
            continue;
        }
        _watcher.removePath(stamp.key());
        _watchedInodes.remove(stamp.key());
        stamp = _stamps.erase(stamp);
    }
    for (const QString& folder : _watcher.directories()) {
        if (!folders.contains(folder))
            _watcher.removePath(folder);
    }
    const QStringList watchedFolders = _watcher.directories();
    for (const QString& folder : folders) {
        if (!watchedFolders.contains(folder) && QFileInfo(folder).isDir())
            _watcher.addPath(folder);
    }
    for (const QString& path : wanted) {
        if (_stamps.contains(path))
            continue;
        // A missing file gets a stamp with exists false, so creating it later differs and a folder
        // event reports it.
        _stamps.insert(path, DiskStamp::of(path));
        _renewWatch(path);
    }
}

void FileWatch::_onFileEvent(const QString& path)
{
    // Events for paths dropped by setFiles are ignored.
    if (!_stamps.contains(path))
        return;
    _renewWatch(path);
    // A write in the same clock tick may leave the stamp as it was; the file's own event is
    // reported anyway.
    _stamps[path] = DiskStamp::of(path);
    emit fileChanged(path);
}

void FileWatch::_onFolderEvent(const QString& folder)
{
    QStringList changed;
    for (auto stamp = _stamps.begin(); stamp != _stamps.end(); ++stamp) {
        // Only files whose folder string equals the event's folder are checked; other entries'
        // changes in that folder leave their stamps equal.
        if (folderOf(stamp.key()) != folder)
            continue;
        const DiskStamp now = DiskStamp::of(stamp.key());
        if (now != stamp.value()) {
            stamp.value() = now;
            changed.append(stamp.key());
        }
    }
    for (const QString& path : changed) {
        _renewWatch(path);
        emit fileChanged(path);
    }
}

void FileWatch::_renewWatch(const QString& path)
{
    // The system watches an inode, not a name: a file renamed over this one is a new inode, and
    // the old one may live on under another hard link.
    const DiskStamp now = DiskStamp::of(path);
    const bool watched = _watcher.files().contains(path);
    // An existing watch is kept only while the file exists under the same inode; a file renamed
    // over this path is a new inode, so the old watch goes and a new one is added below.
    if (watched && (!now.exists || _watchedInodes.value(path) != now.inode)) {
        _watcher.removePath(path);
        _watchedInodes.remove(path);
    } else if (watched) {
        return;
    }
    // A failed add records no inode, and the next event for the path tries again.
    if (now.exists && QFileInfo(path).isFile() && _watcher.addPath(path))
        _watchedInodes.insert(path, now.inode);
}
