#include "prefs/shared_prefs_handler.h"

#include "error.h"

#include <QSettings>

#include <memory>

namespace shared_prefs_handler {

namespace {

const QString isRemoteSelectedKey = QStringLiteral("isRemoteSelected");
const QString previousProjectsKey = QStringLiteral("previousProjects");
const QString javaCompilationOptionsKey = QStringLiteral("javaCompilationOptions");
const QString tigerCompilationOptionsKey = QStringLiteral("tigerCompilationOptions");
const QString tigerPathKey = QStringLiteral("tigerPath");

// The recent list keeps this many paths before the oldest is dropped to make room.
constexpr qsizetype previousProjectsBeforeDrop = 10;

// INI in the user's config folder; Qt caches the parsed file, so opening it per call is cheap.
std::unique_ptr<QSettings> openStore()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quillon"),
                                       QStringLiteral("Quillon"));
}

QVariant read(const QString& key)
{
    return openStore()->value(key);
}

void write(const QString& key, const QVariant& value)
{
    const auto settings = openStore();
    settings->setValue(key, value);
    settings->sync();
    if (settings->status() != QSettings::NoError)
        throw QuillonError(QStringLiteral("Cannot save the setting \"%1\" to %2.").arg(key, settings->fileName()));
}

QString readText(const QString& key, const QString& fallback)
{
    const QVariant value = read(key);
    return value.isValid() ? value.toString() : fallback;
}

} // namespace

bool getIsRemoteSelected()
{
    return read(isRemoteSelectedKey).toBool();
}

void setIsRemoteSelected(bool isRemote)
{
    write(isRemoteSelectedKey, isRemote);
}

QString getJavaCompilationOptions()
{
    return readText(javaCompilationOptionsKey, QStringLiteral(" -f pom.xml"));
}

void setJavaCompilationOptions(const QString& options)
{
    write(javaCompilationOptionsKey, options);
}

QString getTigerCompilationOptions()
{
    return readText(tigerCompilationOptionsKey, QStringLiteral("-ac --llvm-runtime-display -llvm-display"));
}

void setTigerCompilationOptions(const QString& options)
{
    write(tigerCompilationOptionsKey, options);
}

QString getTigerPath()
{
    return readText(tigerPathKey, QString());
}

void setTigerPath(const QString& path)
{
    write(tigerPathKey, path);
}

QStringList getPreviousProjects()
{
    return read(previousProjectsKey).toStringList();
}

void addPreviousProject(const QString& path)
{
    QStringList projects = getPreviousProjects();
    if (projects.size() > previousProjectsBeforeDrop)
        projects.removeFirst();
    // A path already recorded stays where it is and nothing is stored, not even the drop above.
    if (includesProject(projects, path))
        return;
    projects.append(path);
    write(previousProjectsKey, projects);
}

void removePreviousProject(const QString& path)
{
    QStringList projects = getPreviousProjects();
    projects.removeOne(path);
    write(previousProjectsKey, projects);
}

bool includesProject(const QStringList& projects, const QString& path)
{
    return projects.contains(path, Qt::CaseSensitive);
}

} // namespace shared_prefs_handler
