/*
 * Converts files between their bytes on disk and the editor's form, where every line ends with a
 * single line feed and the final terminator is dropped. read records the file's first terminator,
 * whether a terminator ends the file, and any UTF-8 byte order mark in a LineFormat. write uses
 * that LineFormat to add them back, so an unchanged text is written back in the same format.
 */
#include "source_file.h"

#include "error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace source_file {

namespace {

const QByteArray utf8ByteOrderMark("\xEF\xBB\xBF");

// The first line break decides the terminator. For example, "a\r\nb\n" breaks first at the '\r'
// followed by '\n', so it gives "\r\n". When only one kind of break occurs, max picks the one that
// was found, since the other is -1. A file with no break keeps the default "\n".
LineFormat detectLineFormat(const QByteArray& bytes)
{
    LineFormat format;
    format.byteOrderMark = bytes.startsWith(utf8ByteOrderMark);
    const qsizetype firstBreak = bytes.indexOf('\n') >= 0 && bytes.indexOf('\r') >= 0
        ? std::min(bytes.indexOf('\n'), bytes.indexOf('\r'))
        : std::max(bytes.indexOf('\n'), bytes.indexOf('\r'));
    if (firstBreak >= 0 && bytes.at(firstBreak) == '\r')
        format.terminator = firstBreak + 1 < bytes.size() && bytes.at(firstBreak + 1) == '\n'
            ? QStringLiteral("\r\n")
            : QStringLiteral("\r");
    format.endsWithTerminator = bytes.endsWith('\n') || bytes.endsWith('\r');
    return format;
}

SourceFile unreadable(const QString& reason)
{
    // Marked read-only so the error text is never saved over the file.
    return SourceFile{.text = QStringLiteral("Error reading file: ") + reason, .format = {}, .readOnly = true};
}

} // namespace

SourceFile read(const QString& path)
{
    const QFileInfo info(path);
    // A path that does not exist passes this check and fails at open below.
    if (path.isEmpty() || (info.exists() && !info.isFile()))
        return SourceFile{.text = QStringLiteral("Error: The provided entity is not a file."), .format = {},
                          .readOnly = true};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(QStringLiteral("%1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return unreadable(QStringLiteral("%1: %2").arg(path, file.errorString()));

    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return unreadable(QStringLiteral("%1: the file is not valid UTF-8 text").arg(path));

    const LineFormat format = detectLineFormat(bytes);
    // "\r\n" is replaced first so that each becomes one '\n', and lone '\r' after that;
    // "a\r\nb\rc" becomes "a\nb\nc".
    if (text.contains(u'\r')) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
    }
    if (text.endsWith(u'\n'))
        text.chop(1);
    return SourceFile{.text = std::move(text), .format = format, .readOnly = false};
}

void write(const QString& path, const QString& text, const LineFormat& format)
{
    QString content = text;
    if (content.contains(u'\r'))
        content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // For example, "a\nb" with "\r\n" and endsWithTerminator becomes "a\r\nb\r\n".
    if (format.terminator != u"\n")
        content.replace(u'\n', format.terminator);
    if (format.endsWithTerminator)
        content += format.terminator;

    QByteArray bytes = content.toUtf8();
    if (format.byteOrderMark)
        bytes.prepend(utf8ByteOrderMark);

    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw QuillonError(QStringLiteral("Could not save %1: %2").arg(path, file.errorString()));
    // A short write counts as a failure just as a failed commit does.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw QuillonError(QStringLiteral("Could not save %1: %2").arg(path, file.errorString()));
}

} // namespace source_file
