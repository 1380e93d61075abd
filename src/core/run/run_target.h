#pragma once

#include "model/node_type.h"

#include <QString>

// Which file Run works on: the one the user looks at.
namespace run_target {

// For a Tiger project, the Tiger file of the active tab, else the tree's selection (which the
// run itself judges); empty when neither names a file. A Java project runs its main class, so
// it gets none.
QString choose(ProjectType kind, const QString& activeTabPath, const QString& selectedPath);

// Whether the file is Tiger source: Run compiles it, and the editor checks it as Tiger.
bool isTigerSource(const QString& path);

} // namespace run_target
