#pragma once

#include "disk_stamp.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QStringList>

// Tells when watched files may have changed on disk: written, deleted, created again, or replaced
// by another program renaming a new file over them. A replaced or re-created file is a new inode
// that the system's watch on the old one never sees, so the folders are watched too and the watch
// on the file is renewed.
class FileWatch : public QObject {
    Q_OBJECT
public:
    explicit FileWatch(QObject* parent = nullptr);

    // Watches exactly these files from now on; they need not exist.
    void setFiles(const QStringList& paths);

signals:
    // The path as given to setFiles. The file may now be missing; the reader decides what changed.
    void fileChanged(const QString& path);

private:
    void _onFileEvent(const QString& path);
    void _onFolderEvent(const QString& folder);
    void _renewWatch(const QString& path);

    QFileSystemWatcher _watcher;
    // Each watched file as last reported, so that events about other entries of its folder are
    // told apart from its own changes.
    QHash<QString, DiskStamp> _stamps;
    QHash<QString, quint64> _watchedInodes;
};
