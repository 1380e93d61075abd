#pragma once

#include "node_type.h"

#include <QString>

namespace entry_creation {

// Creates the file or folder `name` in the folder `location` (not recursively). An empty name, an
// entry that already exists and every failure of the file system are refused with a QuillonError
// that says why; nothing existing is ever changed.
void create(FileType type, const QString& location, const QString& name);

// The name without surrounding spaces; throws QuillonError when it is empty or could name
// something other than one entry of a folder.
QString checkedName(const QString& name);

} // namespace entry_creation
