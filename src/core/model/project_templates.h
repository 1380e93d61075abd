#pragma once

#include <QByteArray>
#include <QString>

// The files a new project starts with, as UTF-8 bytes.
namespace project_templates {

// The Maven build: the exec plugin runs Main. The artifactId goes in as it is, so it must be one
// Maven accepts (see maven_artifact_id).
QByteArray pomXml(const QString& artifactId);
QByteArray mainJava();
// A Tiger program of one line, without a final line feed.
QByteArray mainTig();

} // namespace project_templates
