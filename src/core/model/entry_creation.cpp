/*
 * Validates a typed entry name and creates one file or folder with it, refusing bad names,
 * locations that aren't folders and taken paths before NodeService does the creation.
 */
#include "entry_creation.h"

#include "error.h"
#include "node_service.h"

#include <QFileInfo>

namespace entry_creation {

QString checkedName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw QuillonError(QStringLiteral("Enter a name."));
    // "." and ".." would name the folder itself or its parent rather than a new entry, so they are
    // refused too.
    if (trimmed.contains(u'/') || trimmed == QStringLiteral(".") || trimmed == QStringLiteral(".."))
        throw QuillonError(QStringLiteral("Cannot use \"%1\" as a name: a name may not contain \"/\".").arg(trimmed));
    return trimmed;
}

void create(FileType type, const QString& location, const QString& name)
{
    const QString trimmed = checkedName(name);
    if (location.isEmpty() || !QFileInfo(location).isDir())
        throw QuillonError(QStringLiteral("Cannot create \"%1\" in %2: it is not a folder.").arg(trimmed, location));

    // A link with a missing target makes exists() false, hence the isSymLink check; location /p
    // and name " a " give /p/a.
    const QString path = location + u'/' + trimmed;
    // Checked first for a plain answer; the creation itself still refuses to replace anything
    // that appears in the meantime.
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
        throw QuillonError(QStringLiteral("Cannot create %1: it already exists.").arg(path));
    NodeService().createEntry(path, type);
}

} // namespace entry_creation
