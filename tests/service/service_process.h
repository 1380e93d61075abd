#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A real quillon-compile-service started for a test, on a free loopback port.
class ServiceProcess {
public:
    // Starts the service with these arguments plus --listen 127.0.0.1:0, and waits until it
    // listens or exits. compiler: the Tiger compiler to use; empty for the built-in one.
    ServiceProcess(QStringList arguments, const QString& compiler);
    ~ServiceProcess();

    bool isListening() const { return _port > 0; }
    // Everything the service wrote on standard error so far.
    QString log();
    int port() const { return _port; }
    QProcess& process() { return _process; }
    // Why it is not listening: the sandbox could not be made (the test should skip), or another reason.
    bool refusedForTheSandbox();

private:
    QProcess _process;
    QByteArray _log;
    int _port = 0;
};

// A stand-in compiler that prints its source, so a test can post LLVM IR and have it built and run.
QString writePassThroughCompiler(const QTemporaryDir& folder);

struct HttpReply {
    int status = 0; // 0: no HTTP reply
    QByteArray retryAfter;
    QByteArray contentType;
    QByteArray body;
    QString output; // the JSON "output", or a null string when the body is not such an object
    QString error;
};

// Starts one request; the reply belongs to network.
QNetworkReply* start(QNetworkAccessManager& network, const QString& method, const QUrl& url, const QByteArray& body = {},
                     const QByteArray& contentType = "application/x-www-form-urlencoded");
// Waits for the whole reply and reads it.
HttpReply finish(QNetworkReply* reply);
// Both of the above.
HttpReply send(const QString& method, const QUrl& url, const QByteArray& body = {},
               const QByteArray& contentType = "application/x-www-form-urlencoded");

// The form body the IDE sends for this source.
QByteArray formOf(const QByteArray& source);

// A fixture under tests/fixtures/hostile.
QByteArray hostileProgram(const QString& name);
