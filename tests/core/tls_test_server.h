#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

class QSslSocket;

// A small HTTPS server on 127.0.0.1 for the remote-compile tests. It reads one request per
// connection, keeps it for inspection and answers with the configured reply, delivered as asked.
class TlsTestServer : public QTcpServer {
    Q_OBJECT
public:
    enum class Delivery {
        whole,        // the reply at once, then a clean close
        silent,       // never a byte
        trickle,      // the head, then one byte of the body every 50 ms
        cutShort,     // the whole body, announced as 100 bytes longer, then a clean close
        resetAfterHead, // the head, then the connection dropped
    };

    struct Reply {
        int status = 200;
        QByteArray contentType = "application/json";
        QByteArray body;
        Delivery delivery = Delivery::whole;
    };

    TlsTestServer(QSslCertificate certificate, QSslKey key);

    void setReply(Reply reply) { _reply = std::move(reply); }
    const QByteArray& requestHead() const { return _requestHead; }
    const QByteArray& requestBody() const { return _requestBody; }
    int requestCount() const { return _requestCount; }

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    void answer(QSslSocket* socket);

    QSslCertificate _certificate;
    QSslKey _key;
    Reply _reply;
    QByteArray _requestHead;
    QByteArray _requestBody;
    int _requestCount = 0;
};

// A certificate for IP address 127.0.0.1 made with openssl, as folder/certificate.pem and
// folder/key.pem.
struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;
    QString error; // why it could not be made
};
TestCertificate makeLoopbackCertificate(const QString& folder);
// The same, made trusted by this process only.
TestCertificate makeTrustedLoopbackCertificate(const QString& folder);
