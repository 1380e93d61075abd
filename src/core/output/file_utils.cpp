#include "output/file_utils.h"

#include "error.h"

#include <QDir>
#include <QFile>

namespace file_utils {

QString outputFolderPath(const QString& rootPath)
{
    return rootPath + QStringLiteral("/.quillon");
}

QString outputFilePath(const QString& rootPath)
{
    return rootPath + QStringLiteral("/.quillon/output");
}

void writeOutput(const QString& text, const QString& rootPath)
{
    const QString folder = outputFolderPath(rootPath);
    if (!QDir().mkpath(folder))
        throw QuillonError(QStringLiteral("Cannot create the output folder %1.").arg(folder));
    QFile file(outputFilePath(rootPath));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw QuillonError(QStringLiteral("Cannot open the output file %1: %2").arg(file.fileName(), file.errorString()));
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw QuillonError(QStringLiteral("Cannot write the output file %1: %2").arg(file.fileName(), file.errorString()));
    file.close();
}

} // namespace file_utils
