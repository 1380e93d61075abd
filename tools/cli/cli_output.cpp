/*
 * Writes text for the command-line tool to standard output and error and checks folder arguments.
 */
#include "cli_output.h"

#include <QFileInfo>

#include <cstdio>

namespace cli_output {

void print(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    // Standard output is flushed at once so it does not lag behind messages written to standard
    // error.
    std::fflush(stdout);
}

void printError(const QString& text)
{
    const QByteArray bytes = (QStringLiteral("quillon-cli: ") + text + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

QString existingFolder(const QString& argument)
{
    const QFileInfo folder(argument);
    if (!folder.isDir()) {
        printError(QStringLiteral("%1 is not an existing folder.").arg(argument));
        // Callers treat the empty string as the failure signal and have nothing more to print.
        return {};
    }
    return folder.absoluteFilePath();
}

} // namespace cli_output
