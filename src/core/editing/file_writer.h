#pragma once

#include <QByteArray>
#include <QString>

namespace file_writer {

// Makes bytes the content of the file at path, without ever leaving it half written where that can
// be avoided. Normally a new file takes the old one's place in one rename, with the old owner, group
// and mode. Where the rename would change what the file is to others - it has more than one hard
// link, or its owner or group can't be given to a new file by this process - the file is written
// over in place instead, after a backup copy that is removed once the write succeeded. A missing
// file is created. Throws QuillonError with the path and the system's reason.
void write(const QString& path, const QByteArray& bytes);

} // namespace file_writer
