/*
 * Checks and makes new projects on disk: refusalFor judges the very folder createProject makes,
 * since both build it with projectPath. createProject makes that folder, then writes the type's
 * template files from project_templates into it.
 */
#include "project_creation.h"

#include "error.h"
#include "features/maven/maven_artifact_id.h"
#include "project_templates.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace project_creation {

namespace {

// create_directories also makes every missing parent, and reports no error when the folder already
// exists, so an empty folder that passed refusalFor is reused.
void makeFolder(const QString& path)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path.toStdString()), error);
    if (error) {
        throw QuillonError(QObject::tr("Cannot create the folder %1: %2")
                               .arg(path, QString::fromLocal8Bit(error.message().c_str())));
    }
}

// QSaveFile writes to a temporary file and puts it at path only on commit, so a failed write
// leaves no half-written file behind.
void writeFile(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    // commit() would rename a file whose buffered bytes could not be written out: flush first.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush() || !file.commit())
        throw QuillonError(QObject::tr("Cannot write %1: %2").arg(path, file.errorString()));
}

} // namespace

std::optional<QString> refusalFor(const QString& name, const QString& location, ProjectType type)
{
    // A name made only of spaces counts as empty.
    if (name.trimmed().isEmpty())
        return QObject::tr("Enter a name for the project.");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QObject::tr("The name must not contain \"/\" or \"\\\".");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QObject::tr("The name must not be \".\" or \"..\".");
    if (type == ProjectType::java && maven_artifact_id::fromProjectName(name).isEmpty())
        return QObject::tr("Maven needs an artifactId made of letters, digits, \"_\", \"-\" or \".\", and the name "
                           "has none of them.");
    if (location.isEmpty())
        return QObject::tr("Choose a location with Browse.");
    // The same path createProject will use, so what is checked here is what gets created.
    const QString target = projectPath(name, location);
    const QFileInfo info(target);
    if (info.exists() && !info.isDir())
        return QObject::tr("A file named %1 is already there.").arg(target);
    // Hidden and system entries count as content, so a folder that holds only a dot-file is
    // refused too.
    if (info.isDir() && !QDir(target).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return QObject::tr("The folder %1 already exists and is not empty.").arg(target);
    return std::nullopt;
}

QString projectPath(const QString& name, const QString& location)
{
    // Nothing is cleaned: a location of "/home/a/" and a name of "demo" give "/home/a//demo".
    return location + QLatin1Char('/') + name;
}

QString createProject(const QString& name, const QString& location, ProjectType type)
{
    const QString folder = projectPath(name, location);
    makeFolder(folder);
    switch (type) {
    case ProjectType::java:
        // create_directories makes src and src/main along the way.
        makeFolder(folder + QStringLiteral("/src/main/java"));
        writeFile(folder + QStringLiteral("/src/main/java/Main.java"), project_templates::mainJava());
        // The same derivation that refusalFor checks for an empty result.
        writeFile(folder + QStringLiteral("/pom.xml"), project_templates::pomXml(maven_artifact_id::fromProjectName(name)));
        break;
    case ProjectType::tiger:
        writeFile(folder + QStringLiteral("/main.tig"), project_templates::mainTig());
        break;
    // A project of no language gets only its empty folder.
    case ProjectType::nan:
        break;
    }
    return folder;
}

} // namespace project_creation
