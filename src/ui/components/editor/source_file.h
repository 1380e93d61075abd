#pragma once

#include <QString>

// How a file ended its lines when it was read, so that a save writes them back the same way and an
// unchanged file keeps its bytes.
struct LineFormat {
    QString terminator = QStringLiteral("\n");
    bool endsWithTerminator = false;
    bool byteOrderMark = false;
};

// A file's text as the editor shows it: every line terminator a single line feed, the final one
// dropped. A file that could not be read becomes the reason as its text and must never be saved
// over the file.
struct SourceFile {
    QString text;
    LineFormat format;
    bool readOnly = false;
};

namespace source_file {

// Never fails: what goes wrong becomes the text. Only regular files are opened, so a FIFO or a
// device can't hang the reader.
SourceFile read(const QString& path);

// Writes the text atomically in the given line format. Throws QuillonError with the reason.
void write(const QString& path, const QString& text, const LineFormat& format);

} // namespace source_file
