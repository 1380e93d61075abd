#pragma once

#include <QString>

struct AppContext;

// Where the workspace page of an opened project goes: over the current page, or in its place.
enum class PageSlot { onTop, inPlace };

// The one way a project is opened: load it, empty its output file, record it among the recent
// projects, switch to the theme of its kind and show its workspace page. Any failure is shown to
// the user with its reason and leaves the pages, the theme and the recent list as they were.
// Returns whether the workspace page is now shown.
bool openProject(AppContext& context, const QString& rootPath, PageSlot slot);

// Opens the folder at path as above, or, when no folder is there any more, forgets it among the
// recent projects and tells the user so.
void openProjectIfPresent(AppContext& context, const QString& path, PageSlot slot);
