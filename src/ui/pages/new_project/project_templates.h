#pragma once

#include <QByteArray>
#include <QString>

// The files a new project starts with, as UTF-8 bytes.
namespace project_templates {

// The Maven build: the exec plugin runs Main, the project name is the artifact.
QByteArray pomXml(const QString& projectName);
QByteArray mainJava();
// A Tiger program of one line, without a final line feed.
QByteArray mainTig();

} // namespace project_templates
