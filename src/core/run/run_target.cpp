/*
 * Picks the file Run works on: only Tiger projects get one, and an active tab ending in ".tig"
 * wins over the tree's selection.
 */
#include "run/run_target.h"

namespace run_target {

bool isTigerSource(const QString& path)
{
    return path.endsWith(QStringLiteral(".tig"));
}

QString choose(ProjectType kind, const QString& activeTabPath, const QString& selectedPath)
{
    if (kind != ProjectType::tiger)
        return {};
    return isTigerSource(activeTabPath) ? activeTabPath : selectedPath;
}

} // namespace run_target
