#pragma once

#include <QString>

// Renaming and deleting the entries of a project on the user's behalf. Both refuse, with a
// QuillonError that names the path and gives the system's reason, rather than lose anything.
namespace entry_changes {

// Gives the entry at path the new name in the same folder and returns its new path. An entry
// that already has that name is never replaced, not even by a race with another program.
QString rename(const QString& path, const QString& newName);

// Moves the entry, a folder with all it holds, to the desktop's trash, where the user can get it
// back.
void moveToTrash(const QString& path);

// True when `path` is `entry` or lies inside the folder `entry`.
bool isAtOrInside(const QString& path, const QString& entry);

} // namespace entry_changes
