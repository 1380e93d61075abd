#pragma once

#include <QStringList>

namespace tab_titles {

// The title of each open file's tab: its name, and where another open file has the same name,
// the nearest folders that tell them apart ("Main.java — shop", "Main.java — admin/shop").
QStringList distinct(const QStringList& paths);

} // namespace tab_titles
