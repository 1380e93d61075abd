/*
 * Reads a file into the editor's text, with line feeds only, and records its encoding and line
 * endings in a LineFormat; encode turns edited text back into bytes in that format. read decodes,
 * checks that re-encoding gives back the exact bytes, and only then normalises line breaks. write
 * hands encode's bytes to file_writer and returns a fresh DiskStamp.
 */
#include "source_file.h"

#include "error.h"
#include "file_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

namespace source_file {

namespace {

LineFormat detectLineFormat(const QString& text, QStringConverter::Encoding encoding, bool byteOrderMark)
{
    LineFormat format{.byteOrderMark = byteOrderMark, .encoding = encoding};
    const qsizetype lineFeed = text.indexOf(u'\n');
    const qsizetype carriageReturn = text.indexOf(u'\r');
    // The earlier of the two break characters, or whichever one exists; -1 when there is none,
    // which keeps the default line feed. For "a\r\nb", lineFeed is 2 and carriageReturn is 1, so
    // firstBreak is 1 and the terminator is \r\n. Only the first break decides the terminator for
    // the whole file.
    const qsizetype firstBreak = lineFeed >= 0 && carriageReturn >= 0 ? std::min(lineFeed, carriageReturn)
                                                                      : std::max(lineFeed, carriageReturn);
    if (firstBreak >= 0 && text.at(firstBreak) == u'\r')
        format.terminator = firstBreak + 1 < text.size() && text.at(firstBreak + 1) == u'\n' ? QStringLiteral("\r\n")
                                                                                              : QStringLiteral("\r");
    format.endsWithTerminator = text.endsWith(u'\n') || text.endsWith(u'\r');
    return format;
}

SourceFile unreadable(const QString& reason, const DiskStamp& stamp)
{
    return SourceFile{.text = QStringLiteral("Error reading file: ") + reason, .format = {}, .readOnly = true, .stamp = stamp};
}

QStringConverter::Flags encoderFlags(bool byteOrderMark)
{
    return byteOrderMark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default;
}

} // namespace

SourceFile read(const QString& path)
{
    const QFileInfo info(path);
    // An empty path, or something that exists but is not a regular file, never reaches open. A
    // path that does not exist goes on and fails at open.
    if (path.isEmpty() || (info.exists() && !info.isFile()))
        return SourceFile{.text = QStringLiteral("Error: The provided entity is not a file."), .format = {},
                          .readOnly = true, .stamp = {}};
    const DiskStamp stamp = DiskStamp::of(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(QStringLiteral("%1: %2").arg(path, file.errorString()), stamp);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return unreadable(QStringLiteral("%1: %2").arg(path, file.errorString()), stamp);

    const std::optional<QStringConverter::Encoding> announced = QStringConverter::encodingForData(bytes);
    const QStringConverter::Encoding encoding = announced.value_or(QStringConverter::Utf8);
    const QString encodingName = QString::fromLatin1(QStringConverter::nameForEncoding(encoding));
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // Re-encoding with the same encoding and byte order mark setting must give back the exact
    // bytes read, so a file saved unchanged keeps its bytes.
    if (decoder.hasError() || !text.isValidUtf16()
        || QStringEncoder(encoding, encoderFlags(announced.has_value())).encode(text) != bytes)
        return unreadable(QStringLiteral("%1: the file is not valid %2 text").arg(path, encodingName), stamp);
    if (text.contains(QChar(u'\0')))
        return unreadable(QStringLiteral("%1: the file holds NUL characters (binary data, or UTF-16 or UTF-32 text "
                                         "without a byte order mark) and is not edited as text")
                              .arg(path),
                          stamp);

    const LineFormat format = detectLineFormat(text, encoding, announced.has_value());
    // \r\n is turned into \n first, so the pass over lone \r that follows does not make two breaks
    // out of each \r\n.
    if (text.contains(u'\r')) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
    }
    // Only one final break is dropped; encode adds it back when endsWithTerminator is set.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return SourceFile{.text = std::move(text), .format = format, .readOnly = false, .stamp = stamp};
}

QByteArray encode(const QString& text, const LineFormat& format)
{
    QString content = text;
    // \r\n in the edited text is collapsed first; otherwise replacing \n with a \r\n terminator
    // would write \r\r\n.
    if (content.contains(u'\r'))
        content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (format.terminator != u"\n")
        content.replace(u'\n', format.terminator);
    if (format.endsWithTerminator)
        content += format.terminator;
    return QStringEncoder(format.encoding, encoderFlags(format.byteOrderMark)).encode(content);
}

DiskStamp write(const QString& path, const QString& text, const LineFormat& format)
{
    file_writer::write(path, encode(text, format));
    return DiskStamp::of(path);
}

} // namespace source_file
