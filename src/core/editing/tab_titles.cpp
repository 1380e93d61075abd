/*
 * Builds tab titles from file names. Where several files share a name, each gets the shortest run
 * of its nearest parent folders that no other file of that name shares. foldersAbove lists a
 * path's folders nearest first, and nearestFolders joins the first count of them back in path
 * order.
 */
#include "tab_titles.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace tab_titles {

namespace {

// The folders above the file, the nearest first.
QStringList foldersAbove(const QString& path)
{
    QStringList folders = QDir::cleanPath(QFileInfo(path).absolutePath()).split(u'/', Qt::SkipEmptyParts);
    std::reverse(folders.begin(), folders.end());
    return folders;
}

QString nearestFolders(const QStringList& folders, int count)
{
    QStringList kept = folders.mid(0, count);
    std::reverse(kept.begin(), kept.end());
    return kept.join(u'/');
}

} // namespace

QStringList distinct(const QStringList& paths)
{
    QHash<QString, QList<int>> byName;
    for (int index = 0; index < paths.size(); ++index)
        byName[QFileInfo(paths[index]).fileName()].append(index);

    QStringList titles;
    for (const QString& path : paths)
        titles.append(QFileInfo(path).fileName());
    for (auto group = byName.cbegin(); group != byName.cend(); ++group) {
        if (group.value().size() < 2)
            continue;
        for (const int index : group.value()) {
            const QStringList own = foldersAbove(paths[index]);
            // One more folder until no other file of the name has the same ones.
            int count = 1;
            // For /a/shop/Main.java and /b/admin/shop/Main.java, count 1 gives "shop" for both.
            // The first file then stops at count 2, its folder count, and gets "a/shop". The
            // second file tests "admin/shop" against "a/shop", finds it unshared, and keeps it.
            for (; count < own.size(); ++count) {
                const QString mine = nearestFolders(own, count);
                const bool shared = std::any_of(group.value().begin(), group.value().end(), [&](int other) {
                    return other != index && nearestFolders(foldersAbove(paths[other]), count) == mine;
                });
                if (!shared)
                    break;
            }
            titles[index] = QStringLiteral("%1 \u2014 %2").arg(group.key(), nearestFolders(own, count));
        }
    }
    return titles;
}

} // namespace tab_titles
