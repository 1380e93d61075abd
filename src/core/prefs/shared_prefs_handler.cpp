#include "prefs/shared_prefs_handler.h"

#include "error.h"

#include <QFile>
#include <QList>
#include <QSaveFile>
#include <QSettings>

#include <memory>
#include <utility>

namespace shared_prefs_handler {

namespace {

const QString isRemoteSelectedKey = QStringLiteral("isRemoteSelected");
const QString previousProjectsKey = QStringLiteral("previousProjects");
const QString javaCompilationOptionsKey = QStringLiteral("javaCompilationOptions");
const QString tigerCompilationOptionsKey = QStringLiteral("tigerCompilationOptions");
const QString tigerPathKey = QStringLiteral("tigerPath");
const QString remoteCompileUrlKey = QStringLiteral("remoteCompileUrl");
const QString remoteCompileCertificateKey = QStringLiteral("remoteCompileCertificate");
const QString lastProjectLocationKey = QStringLiteral("lastProjectLocation");
const QString windowGeometryKey = QStringLiteral("windowGeometry");

// The recent list keeps this many paths before the oldest is dropped to make room.
constexpr qsizetype previousProjectsBeforeDrop = 10;

// INI in the user's config folder; Qt caches the parsed file, so opening it per call is cheap.
std::unique_ptr<QSettings> openStore()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quillon"),
                                       QStringLiteral("Quillon"));
}

// The names the settings page gives the stored values: a user never reads the store's own keys.
QString shownName(const QString& key)
{
    static const QList<std::pair<QString, QString>> names{
        {isRemoteSelectedKey, QStringLiteral("the Tiger compiler's Remote/Local choice")},
        {previousProjectsKey, QStringLiteral("the list of recent projects")},
        {javaCompilationOptionsKey, QStringLiteral("the Java compilation options")},
        {tigerCompilationOptionsKey, QStringLiteral("the Tiger compilation options")},
        {tigerPathKey, QStringLiteral("the Tiger path")},
        {remoteCompileUrlKey, QStringLiteral("the compile service address")},
        {remoteCompileCertificateKey, QStringLiteral("the service certificate")},
    };
    for (const auto& [stored, shown] : names) {
        if (stored == key)
            return shown;
    }
    return key;
}

QVariant read(const QString& key)
{
    return openStore()->value(key);
}

// QSettings only says that a save failed; the same checks and the same atomic write, tried again
// without committing, tell why.
QString reasonWriteFails(const QString& path)
{
    QFile existing(path);
    if (existing.exists() && !existing.open(QIODevice::ReadWrite))
        return existing.errorString();
    const QByteArray bytes = existing.isOpen() ? existing.readAll() : QByteArray();
    QSaveFile trial(path);
    const bool written = trial.open(QIODevice::WriteOnly) && trial.write(bytes + '\n') == bytes.size() + 1
                         && trial.flush();
    const QString reason = written ? QStringLiteral("the file could not be written") : trial.errorString();
    trial.cancelWriting();
    return reason;
}

void write(const QString& key, const QVariant& value)
{
    const auto settings = openStore();
    const QVariant before = settings->value(key);
    settings->setValue(key, value);
    settings->sync();
    if (settings->status() == QSettings::NoError)
        return;
    // QSettings keeps a value it could not save pending in its process-wide cache and writes it
    // with the next save that works, so the refused value would come back. The old one goes back
    // in its place: a failed save leaves the store as it was.
    if (before.isValid())
        settings->setValue(key, before);
    else
        settings->remove(key);
    throw QuillonError(QStringLiteral("Cannot save %1 to %2: %3")
                           .arg(shownName(key), settings->fileName(), reasonWriteFails(settings->fileName())));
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
    const QStringList before = getPreviousProjects();
    QStringList projects = before;
    // An opened project becomes the newest, wherever it was.
    projects.removeAll(path);
    if (projects.size() > previousProjectsBeforeDrop)
        projects.removeFirst();
    projects.append(path);
    if (projects != before)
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

QString getRemoteCompileUrl()
{
    return readText(remoteCompileUrlKey, QStringLiteral(QUILLON_REMOTE_COMPILE_URL_DEFAULT));
}

void setRemoteCompileUrl(const QString& url)
{
    write(remoteCompileUrlKey, url);
}

QString getRemoteCompileCertificate()
{
    return readText(remoteCompileCertificateKey, QString());
}

void setRemoteCompileCertificate(const QString& path)
{
    write(remoteCompileCertificateKey, path);
}

QString getLastProjectLocation()
{
    return readText(lastProjectLocationKey, QString());
}

void setLastProjectLocation(const QString& folder)
{
    write(lastProjectLocationKey, folder);
}

QByteArray getWindowGeometry()
{
    return read(windowGeometryKey).toByteArray();
}

void setWindowGeometry(const QByteArray& geometry)
{
    write(windowGeometryKey, geometry);
}

} // namespace shared_prefs_handler
