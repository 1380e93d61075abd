#pragma once

#include <QString>

#include <memory>

class Project;
struct AppContext;

// The one way a project is opened: load it, empty its output file, record it among the recent
// projects and switch to the theme of its kind. Any failure is shown to the user with its reason
// and leaves the theme and the recent list as they were; the result is then empty. Showing the
// project's page is the router's part.
std::shared_ptr<Project> openProject(AppContext& context, const QString& rootPath);

// Opens the folder at path as above, or, when no folder is there any more, forgets it among the
// recent projects and tells the user so.
std::shared_ptr<Project> openProjectIfPresent(AppContext& context, const QString& path);
