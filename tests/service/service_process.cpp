/*
 * Helpers for tests that drive the compile service as a separate process over HTTP. ServiceProcess
 * starts the service on an OS-chosen loopback port, learns that port from the service's standard
 * error, and keeps all stderr text in one growing log. A small shell script stands in for the
 * compiler and echoes its last argument's file. start, finish and send wrap QNetworkAccessManager
 * requests into an HttpReply, lifting the JSON "output" field when there is one.
 */
#include "service_process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QUrl>

ServiceProcess::ServiceProcess(QStringList arguments, const QString& compiler)
{
    // Port 0 lets the system pick a free port; the real port is only known from the line the
    // service prints once it listens.
    arguments << "--listen" << "127.0.0.1:0";
    if (!compiler.isEmpty())
        arguments << "--compiler" << compiler;
    _process.setProgram(QStringLiteral(QUILLON_COMPILE_SERVICE));
    _process.setArguments(arguments);
    _process.start();
    // The port is the digits after the last colon, so an address such as "[::]:9000" also yields
    // 9000; the match needs the space that follows the port.
    static const QRegularExpression listening(QStringLiteral("listening on \\S+:(\\d+) "));
    // The spy is made before the first log() call, so a write arriving between reading and waiting
    // still wakes the loop instead of being lost.
    QSignalSpy wrote(&_process, &QProcess::readyReadStandardError);
    QDeadlineTimer deadline(60000);
    // The loop ends on the first of: a listening line seen, the 60 s deadline, or the service
    // exiting; in the last two cases _port stays 0 and isListening() reports false.
    while (!deadline.hasExpired() && _process.state() != QProcess::NotRunning) {
        const QRegularExpressionMatch match = listening.match(log());
        if (match.hasMatch()) {
            _port = match.captured(1).toInt();
            return;
        }
        // Short waits: a service that exits without writing again must not cost the whole minute.
        wrote.wait(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 500)));
    }
    // Collects whatever the service wrote before exiting, such as the sandbox refusal, so
    // refusedForTheSandbox() and failure messages can see it.
    log();
}

// A service still running is killed and reaped, so each test's service ends with its
// ServiceProcess.
ServiceProcess::~ServiceProcess()
{
    if (_process.state() != QProcess::NotRunning) {
        _process.kill();
        _process.waitForFinished();
    }
}

// readAllStandardError drains QProcess's buffer, so every read is appended to _log and the whole
// text seen so far is returned each time.
QString ServiceProcess::log()
{
    _log += _process.readAllStandardError();
    return QString::fromUtf8(_log);
}

bool ServiceProcess::refusedForTheSandbox()
{
    return log().contains(QStringLiteral("Cannot create the sandbox"));
}

QString writePassThroughCompiler(const QTemporaryDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("tigerc"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    // The loop leaves the last argument in $source, so the script prints the file given last,
    // whatever options come before it.
    script.write("#!/bin/sh\nfor source; do :; done\ncat \"$source\"\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther
                          | QFileDevice::ReadOther);
    // A service started as root hands its sandboxes to nobody, who must reach the compiler.
    QFile::setPermissions(folder.path(), QFile::permissions(folder.path()) | QFileDevice::ExeOther);
    // An empty path is returned when the script cannot be written, and the service is then started
    // with its built-in compiler.
    return path;
}

QNetworkReply* start(QNetworkAccessManager& network, const QString& method, const QUrl& url, const QByteArray& body,
                     const QByteArray& contentType)
{
    QNetworkRequest request(url);
    // An empty content type sends no Content-Type header at all, which the GET /health calls and
    // the "nothing there" row rely on.
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    return network.sendCustomRequest(request, method.toLatin1(), body);
}

// A reply that already finished is read at once, because waiting on a spy made after the finished
// signal would time out.
HttpReply finish(QNetworkReply* reply)
{
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished() && !finished.wait(120000))
        return {0, {}, {}, {}, {}, QStringLiteral("no reply within 120 s")};
    HttpReply result;
    // A connection that never produced an HTTP answer has no status attribute, so toInt() gives 0;
    // the caller then reads the reason from error.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.retryAfter = reply->rawHeader("Retry-After");
    result.contentType = reply->rawHeader("Content-Type");
    result.body = reply->readAll();
    result.error = reply->errorString();
    const QJsonDocument json = QJsonDocument::fromJson(result.body);
    if (json.isObject() && json.object().value(QStringLiteral("output")).isString())
        result.output = json.object().value(QStringLiteral("output")).toString();
    return result;
}

// reply is declared after network, so it is deleted first and never outlives the manager that owns
// it.
HttpReply send(const QString& method, const QUrl& url, const QByteArray& body, const QByteArray& contentType)
{
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply(start(network, method, url, body, contentType));
    return finish(reply.get());
}

QByteArray formOf(const QByteArray& source)
{
    // Every byte outside the unreserved set is escaped, e.g. "a b" becomes "content=a%20b".
    return "content=" + source.toPercentEncoding();
}

QByteArray hostileProgram(const QString& name)
{
    QFile file(QStringLiteral(QUILLON_TEST_FIXTURES "/hostile/") + name);
    // A fixture that cannot be opened gives an empty body rather than a failure, so the test then
    // fails on the service's answer.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
