#include "model/entry_changes.h"

#include "error.h"
#include "model/entry_creation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>

namespace entry_changes {

namespace {

QString osReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool existsOrDangles(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

QString rename(const QString& path, const QString& newName)
{
    const QString name = entry_creation::checkedName(newName);
    const QFileInfo entry(path);
    const QString newPath = entry.absolutePath() + u'/' + name;
    if (newPath == path)
        return path;
    if (!existsOrDangles(path))
        throw QuillonError(QStringLiteral("Cannot rename %1: %2").arg(path, osReason(ENOENT)));
    if (existsOrDangles(newPath))
        throw QuillonError(QStringLiteral("Cannot rename %1: %2 already exists.").arg(path, newPath));
    const QByteArray from = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(newPath);
    // The check above leaves a moment in which another program could create the name; the
    // system refuses to replace it for us, where the file system knows how.
    int result = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (result != 0 && errno == EINVAL)
        result = ::rename(from.constData(), to.constData());
    if (result != 0) {
        const int error = errno;
        if (error == EEXIST)
            throw QuillonError(QStringLiteral("Cannot rename %1: %2 already exists.").arg(path, newPath));
        throw QuillonError(QStringLiteral("Cannot rename %1 to %2: %3").arg(path, name, osReason(error)));
    }
    return newPath;
}

void moveToTrash(const QString& path)
{
    // A new account may have no data folder yet; without it Qt gives up on the home trash and
    // falls back to places the desktop doesn't show.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QFile entry(path);
    if (!entry.moveToTrash())
        throw QuillonError(QStringLiteral("Cannot move %1 to the trash: %2").arg(path, entry.errorString()));
}

bool isAtOrInside(const QString& path, const QString& entry)
{
    return path == entry || (path.startsWith(entry) && path.size() > entry.size() && path.at(entry.size()) == u'/');
}

} // namespace entry_changes
