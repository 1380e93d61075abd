#include "entry_creation.h"

#include "error.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace entry_creation {

QString checkedName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw QuillonError(QStringLiteral("Enter a name."));
    if (trimmed.contains(u'/') || trimmed == QStringLiteral(".") || trimmed == QStringLiteral(".."))
        throw QuillonError(QStringLiteral("\"%1\" is not a name: it may not contain \"/\".").arg(trimmed));
    return trimmed;
}

void create(FileType type, const QString& location, const QString& name)
{
    const QString trimmed = checkedName(name);
    if (location.isEmpty() || !QFileInfo(location).isDir())
        throw QuillonError(QStringLiteral("The location %1 is not a folder.").arg(location));

    const QString path = location + u'/' + trimmed;
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
        throw QuillonError(QStringLiteral("%1 already exists.").arg(path));

    if (type == FileType::folder) {
        std::error_code error;
        if (!std::filesystem::create_directory(std::filesystem::path(QFile::encodeName(path).toStdString()), error))
            throw QuillonError(QStringLiteral("Could not create the folder %1: %2")
                                   .arg(path, QString::fromStdString(error.message())));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw QuillonError(QStringLiteral("Could not create the file %1: %2").arg(path, file.errorString()));
}

} // namespace entry_creation
