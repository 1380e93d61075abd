#pragma once

#include <QString>

namespace tree_generator {

// Fills root with a project-like tree of exactly entryCount entries (files and folders, the
// root not counted): nested source folders, a few files each, some of them hidden. Deterministic.
// Returns false when the disk refuses an entry.
bool generate(const QString& root, int entryCount);

} // namespace tree_generator
