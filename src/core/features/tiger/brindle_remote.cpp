#include "features/tiger/brindle_remote.h"

#include "error.h"
#include "features/run_report.h"
#include "model/project.h"

#include <QCoro/QCoroNetworkReply>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringDecoder>

namespace {

struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

QString readSource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw QuillonError(QStringLiteral("Cannot read the source file %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    if (decoder.hasError())
        throw QuillonError(QStringLiteral("The source file %1 is not valid UTF-8 text.").arg(path));
    return text;
}

// JSON text is UTF-8 unless the reply names another known character set.
QString decodeReply(const QByteArray& body, const QString& contentType)
{
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    for (const QString& parameter : contentType.split(u';')) {
        const QString trimmed = parameter.trimmed();
        if (!trimmed.startsWith(QStringLiteral("charset="), Qt::CaseInsensitive))
            continue;
        QString name = trimmed.mid(8);
        if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
            name = name.mid(1, name.size() - 2);
        if (const auto named = QStringConverter::encodingForName(name.toLatin1().constData()))
            encoding = *named;
    }
    return QStringDecoder(encoding).decode(body);
}

} // namespace

BrindleRemote::BrindleRemote(std::chrono::milliseconds requestLimit)
    : Feature(TigerFeature::remote), _requestLimit(requestLimit)
{
}

QUrl BrindleRemote::endpoint()
{
    const QString configured = qEnvironmentVariable("QUILLON_REMOTE_COMPILE_URL");
    return QUrl(configured.isEmpty() ? QStringLiteral(QUILLON_REMOTE_COMPILE_URL_DEFAULT) : configured);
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
    // The coroutine resumes inside the reply's finished() signal: deleting the reply or its
    // manager right there would pull them from under Qt, so they go at the next event loop turn.
    const std::unique_ptr<QNetworkAccessManager, DeleteLater> network(new QNetworkAccessManager);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    request.setTransferTimeout(static_cast<int>(_requestLimit.count()));
    QNetworkReply* reply = network->post(request, formBody(source)); // owned by the manager
    if (cancel)
        QObject::connect(cancel.get(), &CancelToken::cancelled, reply, &QNetworkReply::abort);
    co_await reply;

    // An HTTP status means the service answered; its body counts whatever the status.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        if (cancel && cancel->isCancelled())
            throw QuillonError(QStringLiteral("The request to the compile service was stopped."));
        if (reply->error() == QNetworkReply::OperationCanceledError)
            throw QuillonError(QStringLiteral("The compile service at %1 did not answer within %2 s.")
                                   .arg(url.toString())
                                   .arg(std::chrono::duration<double>(_requestLimit).count()));
        throw QuillonError(QStringLiteral("Could not reach the compile service at %1: %2").arg(url.toString(), reply->errorString()));
    }

    const QString text = decodeReply(reply->readAll(), reply->header(QNetworkRequest::ContentTypeHeader).toString());
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw QuillonError(QStringLiteral("The compile service's reply (HTTP %1) is not JSON: %2")
                               .arg(status.toInt())
                               .arg(parseError.errorString()));
    if (!document.isObject())
        throw QuillonError(QStringLiteral("The compile service's reply (HTTP %1) is not a JSON object.").arg(status.toInt()));
    co_return ServerResponse::fromJson(document.object());
}

QCoro::Task<RunResult> BrindleRemote::execute(std::shared_ptr<const Project> project, QStringList additionalArguments,
                                              std::shared_ptr<CancelToken> cancel) const
{
    const QString root = project->getRootNode().getPath();
    if (additionalArguments.isEmpty())
        co_return run_report::fail(root, QString(), QStringLiteral("No Tiger source file was given to compile."));
    QString failure;
    try {
        const ServerResponse response = co_await remoteCompile(readSource(additionalArguments.first()), cancel);
        co_return run_report::finish(root, response.output);
    } catch (const QuillonError& error) {
        failure = error.message();
    }
    co_return run_report::fail(root, QString(), failure);
}
