#include "model/path_utils.h"

#include <QtGlobal>

namespace path_utils {

QString getAbsolutePath(const QString& path)
{
    QString home = qEnvironmentVariable("HOME");
    while (home.size() > 1 && home.endsWith(u'/'))
        home.chop(1);
    if (home.isEmpty() || !path.startsWith(home))
        return path;
    // Only a whole leading component counts: /home/user2 is not inside /home/user.
    const bool endsAtSeparator = path.size() == home.size() || path.at(home.size()) == u'/' || home == u"/";
    if (!endsAtSeparator)
        return path;
    if (home == u"/")
        return QStringLiteral("~") + path;
    return QStringLiteral("~") + path.mid(home.size());
}

} // namespace path_utils
