#pragma once

#include "node_type.h"

#include <QString>

#include <optional>

namespace project_creation {

// Why a project of this name and type cannot be made in this folder, or nothing when it can. A
// folder that already holds something is refused, so a template never lands on top of a user's
// files; so is a Java project whose name leaves no valid Maven artifactId.
std::optional<QString> refusalFor(const QString& name, const QString& location, ProjectType type);

// The folder createProject makes for the name in the location.
QString projectPath(const QString& name, const QString& location);

// Makes the folder location + "/" + name with the template files of the type and returns its
// path; a Java project's pom names the artifactId derived from the name. Throws QuillonError, with
// the path and the system's reason, at the first step that fails.
QString createProject(const QString& name, const QString& location, ProjectType type);

} // namespace project_creation
