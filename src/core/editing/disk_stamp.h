#pragma once

#include <QString>

#include <QtGlobal>

// One state of a file on disk, cheap to take: another program's write, replacement or removal
// changes at least one of these fields. Equal stamps can still hide a write of the same size in the
// same clock tick, so a stamp only ever says "maybe changed"; the content decides.
struct DiskStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNanoseconds = 0;

    bool operator==(const DiskStamp&) const = default;

    // Follows symbolic links, as reading and saving do. A file that can't be examined counts as
    // missing.
    static DiskStamp of(const QString& path);
};
