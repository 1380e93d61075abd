#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The only code that touches the preference store. Every read gives the stored value or the
// key's default (defaults are never stored); every write is visible to the next read at once
// and throws QuillonError, with the reason, when the store cannot be written; a write that failed
// leaves no trace, neither in what later reads give nor on disk.
namespace shared_prefs_handler {

bool getIsRemoteSelected();
void setIsRemoteSelected(bool isRemote);

QString getJavaCompilationOptions();
void setJavaCompilationOptions(const QString& options);

QString getTigerCompilationOptions();
void setTigerCompilationOptions(const QString& options);

QString getTigerPath();
void setTigerPath(const QString& path);

// Root paths of recently opened projects, oldest first, at most 11, compared as exact texts.
QStringList getPreviousProjects();
void addPreviousProject(const QString& path);
void removePreviousProject(const QString& path);

bool includesProject(const QStringList& projects, const QString& path);

// The remote compile service's endpoint; the build's configured one until the user sets another.
QString getRemoteCompileUrl();
void setRemoteCompileUrl(const QString& url);

// A PEM file of certificate authorities trusted for the compile service besides the system's;
// empty for none.
QString getRemoteCompileCertificate();
void setRemoteCompileCertificate(const QString& path);

// The folder the last project was created in; empty until one was.
QString getLastProjectLocation();
void setLastProjectLocation(const QString& folder);

// The main window's size and place as QWidget::saveGeometry gives them; empty until first saved.
QByteArray getWindowGeometry();
void setWindowGeometry(const QByteArray& geometry);

} // namespace shared_prefs_handler
