#pragma once

#include <QSslConfiguration>
#include <QString>
#include <QUrl>

// Where the remote compile service is and whom to trust for it. The environment variables
// QUILLON_REMOTE_COMPILE_URL and QUILLON_REMOTE_COMPILE_CA override the stored settings, for
// tests and scripts.
namespace remote_service {

QUrl endpoint();

// The PEM file of extra certificate authorities, or empty.
QString certificateFile();

// The system's authorities plus those of certificateFile(); certificate checks always stay on.
// Throws QuillonError when the file is set but cannot be read or holds no certificate.
QSslConfiguration tlsConfiguration();

// What the user reads when the service's certificate is not trusted: why, and how to fix it.
QString untrustedCertificateMessage(const QUrl& url, const QString& reason);

} // namespace remote_service
