#pragma once

#include <QString>

// Reading the source file a remote run sends. The path comes from the file tree, where a FIFO,
// a device or a huge file can be picked as easily as a Tiger file.
namespace remote_source {

// The compile service refuses bodies over 1 MB; a larger source is refused here, before sending.
constexpr qint64 sizeLimit = 1024 * 1024;

struct Text {
    QString text;
    QString failure; // empty when text holds the whole file
};

// The file's text, when it is a regular file of at most sizeLimit bytes of UTF-8. Never waits
// for a writer (a FIFO is refused without being read) and never reads past the limit, so it may
// run on any thread; it is meant for a worker thread, the disk being slow at times.
Text read(const QString& path);

} // namespace remote_source
