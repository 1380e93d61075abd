/*
 * Sends a Tiger source to a remote compile service over HTTPS and turns its JSON reply into a run
 * report. execute reads the source on a worker thread, then awaits remoteCompile. remoteCompile
 * builds a form-encoded POST, guards it with a whole-request deadline and the cancel token, and
 * checks the reply in a fixed order: timeout, stop, certificate trust, reachability, truncation,
 * then JSON shape. Every problem in remoteCompile is thrown as QuillonError and caught in execute,
 * which checks the token again so a stop is reported as a stop.
 */
#include "features/tiger/brindle_remote.h"

#include "error.h"
#include "features/run_report.h"
#include "features/tiger/remote_source.h"
#include "features/tiger/remote_service.h"
#include "output/error_lines.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringDecoder>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// A unique_ptr deleter that schedules the object's deletion instead of deleting it at once.
struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

// JSON text is UTF-8 unless the reply names another known character set.
QString decodeReply(const QByteArray& body, const QString& contentType)
{
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    // The last charset parameter whose name Qt knows wins, and unknown names keep the previous
    // choice. For example, charset="ISO-8859-1" decodes as Latin-1 once its quotes are stripped.
    for (const QString& parameter : contentType.split(u';')) {
        const QString trimmed = parameter.trimmed();
        if (!trimmed.startsWith(QStringLiteral("charset="), Qt::CaseInsensitive))
            continue;
        // 8 is the length of "charset=", so only the value remains.
        QString name = trimmed.mid(8);
        if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
            name = name.mid(1, name.size() - 2);
        if (const auto named = QStringConverter::encodingForName(name.toLatin1().constData()))
            encoding = *named;
    }
    return QStringDecoder(encoding).decode(body);
}

// The errors QNetworkReply derives from an HTTP status: the service answered, and its body says
// what went wrong. Every other error is the network's, and cuts the reply short.
bool isStatusError(QNetworkReply::NetworkError error)
{
    switch (error) {
    // NoError is listed too, so a cleanly finished reply counts as answered. The caller treats
    // every other non-status error as a truncated reply.
    case QNetworkReply::NoError:
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ContentReSendError:
    case QNetworkReply::ContentConflictError:
    case QNetworkReply::ContentGoneError:
    case QNetworkReply::UnknownContentError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::InternalServerError:
    case QNetworkReply::OperationNotImplementedError:
    case QNetworkReply::ServiceUnavailableError:
    case QNetworkReply::UnknownServerError:
        return true;
    default:
        return false;
    }
}

// Fewer bytes than the announced length: what arrived may still parse, but it isn't the reply.
// A compressed body is counted after decompression, so its length can't be compared.
bool isShorterThanAnnounced(const QNetworkReply& reply, qsizetype received)
{
    const QVariant announced = reply.header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    // With Content-Length 100, no Content-Encoding and 60 bytes received, this is true. With gzip
    // it is false whatever arrived.
    return announced.isValid() && (encoding.isEmpty() || encoding == "identity") && received < announced.toLongLong();
}

} // namespace

BrindleRemote::BrindleRemote(std::chrono::milliseconds requestLimit)
    : Feature(TigerFeature::remote), _requestLimit(requestLimit)
{
}

QUrl BrindleRemote::endpoint()
{
    return remote_service::endpoint();
}

QByteArray BrindleRemote::formBody(const QString& source)
{
    static const char hexDigits[] = "0123456789ABCDEF";
    QByteArray body("content=");
    for (const char c : source.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == '-'
            || byte == '.' || byte == '_' || byte == '~') {
            body += c;
        } else if (byte == ' ') {
            body += '+';
        } else {
            // Each byte outside the kept set is written as its high and low nibble. "é", which is
            // 0xC3 0xA9 in UTF-8, becomes "%C3%A9", and "a b" becomes "a+b".
            body += '%';
            body += hexDigits[byte >> 4];
            body += hexDigits[byte & 0xF];
        }
    }
    return body;
}

QCoro::Task<ServerResponse> BrindleRemote::remoteCompile(QString source, std::shared_ptr<CancelToken> cancel) const
{
    const QUrl url = endpoint();
    // These checks run before any network object exists, so a missing or plain-http address never
    // sends the source.
    if (url.isEmpty())
        throw QuillonError(QStringLiteral("No compile service is set: enter its address as \"Compile service\" in Settings."));
    if (url.scheme() != u"https")
        throw QuillonError(QStringLiteral("The compile service address %1 is not an https address: the source would "
                                          "travel unencrypted, so it is not sent.")
                               .arg(url.toString()));
    // The coroutine resumes inside the reply's finished() signal: deleting the reply or its
    // manager right there would pull them from under Qt, so they go at the next event loop turn.
    const std::unique_ptr<QNetworkAccessManager, DeleteLater> network(new QNetworkAccessManager);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    // tlsConfiguration throws when the chosen certificate file is unreadable; that QuillonError
    // reaches execute like the errors below.
    request.setSslConfiguration(remote_service::tlsConfiguration());
    QNetworkReply* reply = network->post(request, formBody(source)); // owned by the manager
    // Aborting the reply on a stop makes the co_await below resume at once. The connection is tied
    // to the reply and ends with it.
    if (cancel)
        QObject::connect(cancel.get(), &CancelToken::cancelled, reply, &QNetworkReply::abort);
    // The limit bounds the whole request: a service that trickles a byte now and then must not
    // keep a run alive for ever, as an idle timer would let it.
    bool timedOut = false;
    // The timer is parented to the manager, so it goes when the manager is deleted.
    auto* deadline = new QTimer(network.get());
    deadline->setSingleShot(true);
    // The lambda writes timedOut in this coroutine's frame, which stays alive while the coroutine
    // is suspended at the co_await. The timer is stopped right after the coroutine resumes.
    QObject::connect(deadline, &QTimer::timeout, reply, [reply, &timedOut] {
        timedOut = true;
        reply->abort();
    });
    deadline->start(_requestLimit);
    co_await reply;
    deadline->stop();

    // This is checked before the cancel flag: a timeout and a stop both abort the reply, and only
    // timedOut tells which abort this was.
    if (timedOut)
        throw QuillonError(QStringLiteral("The compile service at %1 did not answer within %2 s.")
                               .arg(url.toString())
                               .arg(std::chrono::duration<double>(_requestLimit).count()));
    if (cancel && cancel->isCancelled())
        throw QuillonError(QStringLiteral("The request to the compile service was stopped."));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status means no HTTP answer arrived. A failed TLS handshake gets its own message, which
    // points to the certificate setting.
    if (!status.isValid() && reply->error() == QNetworkReply::SslHandshakeFailedError)
        throw QuillonError(remote_service::untrustedCertificateMessage(url, reply->errorString()));
    if (!status.isValid())
        throw QuillonError(QStringLiteral("Cannot reach the compile service at %1: %2").arg(url.toString(), reply->errorString()));
    // A status arrived but the error is a network one, so the body stopped midway.
    if (!isStatusError(reply->error()))
        throw QuillonError(QStringLiteral("The compile service's reply was cut short: %1").arg(reply->errorString()));

    // An HTTP status means the service answered; its body counts whatever the status.
    const QByteArray body = reply->readAll();
    if (isShorterThanAnnounced(*reply, body.size()))
        throw QuillonError(QStringLiteral("The compile service's reply was cut short: %1 of %2 bytes arrived.")
                               .arg(body.size())
                               .arg(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong()));
    const QString text = decodeReply(body, reply->header(QNetworkRequest::ContentTypeHeader).toString());
    QJsonParseError parseError;
    // fromJson reads UTF-8, so the text is encoded back to UTF-8 after any other charset has been
    // decoded.
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw QuillonError(QStringLiteral("The compile service's reply (HTTP %1) is not JSON: %2")
                               .arg(status.toInt())
                               .arg(parseError.errorString()));
    if (!document.isObject())
        throw QuillonError(QStringLiteral("The compile service's reply (HTTP %1) is not a JSON object.").arg(status.toInt()));
    ServerResponse response = ServerResponse::fromJson(document.object());
    // The body is parsed even for an error status so its output still shows. Status 404 sets
    // failure to "HTTP 404", replacing whatever the body said.
    if (status.toInt() >= 400)
        response.failure = QStringLiteral("HTTP %1").arg(status.toInt());
    co_return response;
}

QCoro::Task<RunResult> BrindleRemote::execute(QString root, QStringList additionalArguments,
                                              std::shared_ptr<CancelToken> cancel,
                                              std::shared_ptr<RunProgress> progress) const
{
    // Only the first argument is read; the rest are ignored.
    if (additionalArguments.isEmpty())
        co_return run_report::fail(root, QString(), QStringLiteral("No Tiger source file was given to compile."));
    // The read runs on a worker thread, so the event loop keeps running while the file is read.
    const remote_source::Text source = co_await QtConcurrent::run(remote_source::read, additionalArguments.first());
    if (!source.failure.isEmpty())
        co_return run_report::fail(root, QString(), source.failure);
    // A stop during the read means nothing is sent.
    if (cancel && cancel->isCancelled())
        co_return run_report::stopped(root, QString());

    QString failure;
    try {
        RunProgress::report(progress, {RunStage::Kind::waitingForService, QString()});
        const ServerResponse response = co_await remoteCompile(source.text, cancel);
        // An empty failure means the service reports success, and its output becomes the whole
        // output file.
        if (response.failure.isEmpty())
            co_return run_report::finish(root, response.output);
        // Output lines without a tag are marked as errors before the failure line is appended.
        co_return run_report::fail(root, error_lines::tagUntagged(response.output),
                                   QStringLiteral("The compile service reports a failed run (%1).").arg(response.failure),
                                   response.exitCode);
    } catch (const QuillonError& error) {
        failure = error.message();
    }
    // An abort on stop surfaces as a thrown error; the token turns it back into a stopped run.
    if (cancel && cancel->isCancelled())
        co_return run_report::stopped(root, QString());
    co_return run_report::fail(root, QString(), failure);
}
