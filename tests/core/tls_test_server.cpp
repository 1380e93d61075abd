/*
 * Each accepted descriptor becomes a QSslSocket owned by the server. The socket buffers input
 * until a full request (head plus Content-Length body) is in, records it and answers as the
 * configured Delivery says. The certificate helpers run openssl for a self-signed loopback
 * certificate and can add it to this process's default CA list.
 */
#include "tls_test_server.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

TlsTestServer::TlsTestServer(QSslCertificate certificate, QSslKey key)
    : _certificate(std::move(certificate)), _key(std::move(key))
{
}

void TlsTestServer::incomingConnection(qintptr socketDescriptor)
{
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(_certificate);
    socket->setPrivateKey(_key);
    // The buffer is shared with the lambda, so bytes from successive readyRead calls add up per
    // connection.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QSslSocket::readyRead, this, [this, socket, buffer] {
        *buffer += socket->readAll();
        const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        const QByteArray head = buffer->left(headEnd);
        qsizetype length = 0;
        for (const QByteArray& line : head.split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        // Waits until the head, its four-byte blank line and the announced body have all arrived.
        // A 10-byte head with length 5 needs 19 bytes.
        if (buffer->size() < headEnd + 4 + length)
            return;
        // Only the latest request is kept, so an earlier one is overwritten.
        _requestHead = head;
        _requestBody = buffer->mid(headEnd + 4, length);
        ++_requestCount;
        answer(socket);
    });
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    socket->startServerEncryption();
}

void TlsTestServer::answer(QSslSocket* socket)
{
    const Delivery delivery = _reply.delivery;
    if (delivery == Delivery::silent)
        return;
    // cutShort announces 100 bytes more than it sends. A client that trusts Content-Length then
    // waits for data that only the close ends.
    const qsizetype announced = _reply.body.size() + (delivery == Delivery::cutShort ? 100 : 0);
    socket->write("HTTP/1.1 " + QByteArray::number(_reply.status) + " Status\r\nContent-Type: " + _reply.contentType
                  + "\r\nContent-Length: " + QByteArray::number(announced) + "\r\nConnection: close\r\n\r\n");
    switch (delivery) {
    case Delivery::whole:
    case Delivery::cutShort:
        socket->write(_reply.body);
        socket->disconnectFromHost();
        break;
    case Delivery::resetAfterHead:
        // The flush puts the head on the wire before abort drops the connection without a clean
        // close.
        socket->flush();
        socket->abort();
        break;
    case Delivery::trickle: {
        // The timer is parented to the socket and goes with it. The sent counter keeps the index
        // of the next byte across ticks.
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = _reply.body] {
            socket->write(body.mid((*sent)++, 1));
            if (*sent == body.size()) {
                timer->stop();
                socket->disconnectFromHost();
            }
        });
        timer->start(50);
        break;
    }
    case Delivery::silent:
        break;
    }
}

TestCertificate makeLoopbackCertificate(const QString& folder)
{
    const QString keyPath = folder + "/key.pem";
    const QString certificatePath = folder + "/certificate.pem";
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                              "-keyout", keyPath, "-out", certificatePath, "-days", "2", "-subj", "/CN=127.0.0.1",
                              "-addext", "subjectAltName=IP:127.0.0.1"});
    // Waits up to a minute for openssl. A failed start, a timeout or a non-zero exit returns an
    // empty certificate with the reason and openssl's error output.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return {QSslCertificate(), QSslKey(),
                "openssl could not make a certificate: " + openssl.errorString() + openssl.readAllStandardError()};
    QFile certificateFile(certificatePath);
    QFile keyFile(keyPath);
    if (!certificateFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        return {QSslCertificate(), QSslKey(), "cannot read what openssl wrote"};
    return {QSslCertificate(certificateFile.readAll()), QSslKey(keyFile.readAll(), QSsl::Ec), QString()};
}

TestCertificate makeTrustedLoopbackCertificate(const QString& folder)
{
    TestCertificate made = makeLoopbackCertificate(folder);
    if (!made.error.isEmpty())
        return made;
    // This changes the process-wide default, so every later TLS client in this test process trusts
    // the certificate.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(made.certificate);
    QSslConfiguration::setDefaultConfiguration(configuration);
    return made;
}
