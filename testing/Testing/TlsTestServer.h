#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>
#include <QUrl>

class QSslSocket;

namespace Testing {

// An https server on 127.0.0.1 that answers GET requests from a table of paths, with the
// tests' certificate (SUITE_TEST_TLS_DIR). The clients of the process trust that certificate while
// it lives.
class TlsTestServer : public QTcpServer
{
    Q_OBJECT

public:
    struct Request
    {
        QString path;
        QByteArray userAgent;
        QByteArray acceptEncoding;
    };

    // How the server treats every connection: it answers, or it stalls before the handshake,
    // after the request, or in the middle of an answer's body, or it sends an endless body, or
    // it sends a byte of the body or a line of the header per tick, or announces a 3 GiB body,
    // or sends a deflate stream that would grow 1,000-fold, or trickles a body of no announced
    // length (TrickleBytes every TrickleMs, the first with the header).
    enum Behaviour {
        Answers,
        SilentBeforeHandshake,
        SilentAfterRequest,
        StallsInBody,
        EndlessBody,
        OneBodyBytePerTick,
        OneHeaderLinePerTick,
        AnnouncesAHugeBody,
        CompressedBomb,
        TricklesWithoutLength
    };
    static constexpr int TickMs = 100;
    static constexpr int TrickleBytes = 2048;
    static constexpr int TrickleMs = 20000;

    TlsTestServer();
    ~TlsTestServer() override;

    // False when the key or certificate cannot be read or no port is free.
    bool start();
    QUrl url(const QString &path) const;
    // Paths without an answer get 404.
    void answer(const QString &path, const QByteArray &body, int status = 200);
    // Makes the compressed bomb's body here, before any request: that takes a while.
    void setBehaviour(Behaviour behaviour);

    // What an endless body sends at most before the server closes the connection.
    static constexpr qint64 EndlessBodyBound = 64 * 1024 * 1024;

    QList<Request> requests;
    // Bytes of endless bodies written until their client went away; -1 while one is sent.
    qint64 endlessBytesSent = 0;

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    void sendEndlessBody(QSslSocket *socket);
    // False when the behaviour is not one of the hostile ones that answer every request alike.
    bool answerHostile(QSslSocket *socket);

    struct Answer
    {
        int status;
        QByteArray body;
    };

    QSslCertificate m_certificate;
    QSslKey m_key;
    QHash<QString, Answer> m_answers;
    Behaviour m_behaviour = Answers;
    QByteArray m_compressedBomb;
};

} // namespace Testing
