/*
 * Resolves the remote compile service's address and certificate trust, letting a non-empty
 * environment variable take precedence over each stored setting. tlsConfiguration starts from Qt's
 * default configuration. When a certificate file is set, it adds that file's PEM authorities
 * alongside the system's. An unreadable or empty file throws QuillonError, which reaches the
 * caller that asked for the configuration. untrustedCertificateMessage only formats the text shown
 * after a failed handshake.
 */
#include "features/tiger/remote_service.h"

#include "error.h"
#include "prefs/shared_prefs_handler.h"

#include <QFile>
#include <QSslCertificate>

namespace remote_service {

namespace {

QString overridden(const char* variable, const QString& stored)
{
    const QString fromEnvironment = qEnvironmentVariable(variable);
    // An empty environment variable counts as unset, so the stored setting applies.
    return fromEnvironment.isEmpty() ? stored : fromEnvironment;
}

} // namespace

QUrl endpoint()
{
    return QUrl(overridden("QUILLON_REMOTE_COMPILE_URL", shared_prefs_handler::getRemoteCompileUrl()));
}

QString certificateFile()
{
    return overridden("QUILLON_REMOTE_COMPILE_CA", shared_prefs_handler::getRemoteCompileCertificate());
}

QSslConfiguration tlsConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    const QString path = certificateFile();
    // With no file set, nothing is read and Qt's defaults decide which certificates are trusted.
    if (path.isEmpty())
        return configuration;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw QuillonError(QStringLiteral("Cannot read the service certificate %1: %2").arg(path, file.errorString()));
    const QList<QSslCertificate> authorities = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    // A file that parses to no PEM certificate is an error, rather than quietly leaving only the
    // system's authorities trusted.
    if (authorities.isEmpty())
        throw QuillonError(QStringLiteral("The service certificate %1 holds no PEM certificate.").arg(path));
    // Setting authorities explicitly stops Qt from loading the system's on demand: add them too.
    configuration.setCaCertificates(configuration.caCertificates() + QSslConfiguration::systemCaCertificates()
                                    + authorities);
    return configuration;
}

QString untrustedCertificateMessage(const QUrl& url, const QString& reason)
{
    return QStringLiteral("Cannot reach the compile service at %1: this computer does not trust its certificate "
                          "(%2). If the service uses a certificate authority of its own, such as a course's, "
                          "choose that authority's PEM file as \"Service certificate\" in Settings.")
        .arg(url.toString(), reason);
}

} // namespace remote_service
