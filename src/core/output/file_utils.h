#pragma once

#include <QString>

namespace file_utils {

// <root>/.quillon and <root>/.quillon/output, joined with "/" whatever the platform.
QString outputFolderPath(const QString& rootPath);
QString outputFilePath(const QString& rootPath);

// Replaces the whole output file with text (UTF-8), creating the folder and file when missing.
// The file is rewritten in place, never swapped for another, because the output pane watches
// it. Only the project's own .quillon folder is ever written: a link (or anything but a plain
// file of its own) standing where the folder or the file belongs is removed and replaced by the
// real thing, never followed. Returns once the bytes are written; throws QuillonError with the
// reason otherwise.
void writeOutput(const QString& text, const QString& rootPath);

// As writeOutput, but adds text at the end of what the file holds.
void appendOutput(const QString& text, const QString& rootPath);

} // namespace file_utils
