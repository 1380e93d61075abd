#pragma once

#include <QString>

// The Maven artifactId of a new Java project, derived from the name the user gave it. Maven
// accepts only [A-Za-z0-9_.-] there, while a project's name is free text ("my project", "R&D").
namespace maven_artifact_id {

// The trimmed name with each space turned into "-" and every other character Maven refuses
// dropped; empty when nothing valid is left.
QString fromProjectName(const QString& name);

} // namespace maven_artifact_id
