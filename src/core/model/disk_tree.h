#pragma once

#include "model/node.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <memory>

// The project's tree as it is on disk now. It starts as the tree the project was loaded with and
// is read again, off the user-interface thread, whenever a watched folder changes: entries that a
// build, a checkout or any other program creates, removes or renames show within a fraction of a
// second. Only the folders the user can see are watched, so a large tree costs nothing while it
// is closed and nothing is ever polled.
class DiskTree : public QObject {
    Q_OBJECT
public:
    explicit DiskTree(const Node& loaded, QObject* parent = nullptr);
    ~DiskTree() override;

    // The newest tree. It is replaced as a whole on each read, so a reference to it is good only
    // until the next changed().
    const Node& root() const { return *_root; }
    const QString& rootPath() const { return _rootPath; }

    // Watches exactly these folders from now on; folders that are gone are skipped.
    void watchFolders(const QStringList& folders);
    QStringList watchedFolders() const { return _watcher.directories(); }
    // Reads the tree again now, for changes this program made itself and wants to show at once.
    void reread();

signals:
    // root() is a newly read tree.
    void changed();
    // A read failed (the project folder itself was removed, say); the last tree stays.
    void readFailed(const QString& reason);

private:
    struct Read;

    void _startRead();
    void _finishRead(const std::shared_ptr<Read>& read);

    QString _rootPath;
    const Node* _root;
    std::unique_ptr<Node> _ownRoot;
    QFileSystemWatcher _watcher;
    // Lets a burst of changes (a build writing a folder full of classes) settle into one read.
    QTimer _settle;
    bool _reading = false;
    bool _readAgain = false;
};
