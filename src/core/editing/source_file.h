#pragma once

#include "disk_stamp.h"

#include <QString>
#include <QStringConverter>

// How a file was encoded and ended its lines when it was read, so that a save writes it back the
// same way and an unchanged file keeps its bytes.
struct LineFormat {
    QString terminator = QStringLiteral("\n");
    bool endsWithTerminator = false;
    bool byteOrderMark = false;
    QStringConverter::Encoding encoding = QStringConverter::Utf8;

    bool operator==(const LineFormat&) const = default;
};

// A file's text as the editor shows it: every line terminator a single line feed, the final one
// dropped. A file that could not be read becomes the reason as its text and must never be saved
// over the file.
struct SourceFile {
    QString text;
    LineFormat format;
    bool readOnly = false;
    // Taken before the bytes were read, so a change during the read still shows as a change later.
    DiskStamp stamp;
};

namespace source_file {

// Never fails: what goes wrong becomes the text. Only regular files are opened, so a FIFO or a
// device can't hang the reader. Text is UTF-8, or UTF-16 or UTF-32 announced by a byte order
// mark; whatever would not come back byte for byte from a save (invalid sequences, NUL
// characters, which the code view cannot hold) is read-only.
SourceFile read(const QString& path);

// The bytes a save of this text in this format writes.
QByteArray encode(const QString& text, const LineFormat& format);

// Writes the text in the given format, keeping the file's identity (see file_writer::write), and
// gives the file's stamp after the write. Throws QuillonError with the reason.
DiskStamp write(const QString& path, const QString& text, const LineFormat& format);

} // namespace source_file
