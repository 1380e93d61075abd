/*
 * Takes a file's stat fields as a DiskStamp; a failed stat gives the default stamp, whose exists
 * is false.
 */
#include "disk_stamp.h"

#include <QFile>

#include <sys/stat.h>

DiskStamp DiskStamp::of(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    // The modification time is joined into nanoseconds: 2 s and 5 ns give 2000000005.
    return DiskStamp{
        .exists = true,
        .device = quint64(status.st_dev),
        .inode = quint64(status.st_ino),
        .size = qint64(status.st_size),
        .modifiedNanoseconds = qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
    };
}
