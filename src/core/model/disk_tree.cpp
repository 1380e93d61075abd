#include "model/disk_tree.h"

#include "error.h"
#include "model/node_service.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Long enough to gather the events of one save or one compiler run, short enough to stay far
// below what a user notices as a delay.
constexpr int settleMilliseconds = 40;

} // namespace

struct DiskTree::Read {
    std::unique_ptr<Node> root;
    QString failure;
};

DiskTree::DiskTree(const Node& loaded, QObject* parent)
    : QObject(parent), _rootPath(loaded.getPath()), _root(&loaded)
{
    _settle.setSingleShot(true);
    _settle.setInterval(settleMilliseconds);
    connect(&_settle, &QTimer::timeout, this, &DiskTree::_startRead);
    // Restarting the timer on every event would let a busy build postpone the read for as long
    // as it writes; the first event of a burst fixes when it is read.
    connect(&_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (!_settle.isActive())
            _settle.start();
    });
}

DiskTree::~DiskTree() = default;

void DiskTree::watchFolders(const QStringList& folders)
{
    const QSet<QString> wanted(folders.begin(), folders.end());
    const QStringList watched = _watcher.directories();
    for (const QString& folder : watched) {
        if (!wanted.contains(folder))
            _watcher.removePath(folder);
    }
    const QSet<QString> alreadyWatched(watched.begin(), watched.end());
    QStringList added;
    for (const QString& folder : wanted) {
        if (!alreadyWatched.contains(folder) && QFileInfo(folder).isDir())
            added.append(folder);
    }
    if (!added.isEmpty())
        _watcher.addPaths(added);
}

void DiskTree::reread()
{
    _settle.stop();
    _startRead();
}

void DiskTree::_startRead()
{
    if (_reading) {
        _readAgain = true;
        return;
    }
    _reading = true;
    _readAgain = false;
    auto* reading = new QFutureWatcher<std::shared_ptr<Read>>(this);
    connect(reading, &QFutureWatcher<std::shared_ptr<Read>>::finished, this, [this, reading] {
        reading->deleteLater();
        _finishRead(reading->result());
    });
    reading->setFuture(QtConcurrent::run([path = _rootPath] {
        auto read = std::make_shared<Read>();
        try {
            read->root = NodeService().readTree(path);
        } catch (const QuillonError& error) {
            read->failure = error.message();
        }
        return read;
    }));
}

void DiskTree::_finishRead(const std::shared_ptr<Read>& read)
{
    _reading = false;
    if (read->root) {
        // The old tree lives until everyone who shows it has moved to the new one.
        const std::unique_ptr<Node> previous = std::move(_ownRoot);
        _ownRoot = std::move(read->root);
        _root = _ownRoot.get();
        emit changed();
    } else {
        emit readFailed(read->failure);
    }
    // Changes that came while reading may have been missed by it.
    if (_readAgain)
        _startRead();
}
