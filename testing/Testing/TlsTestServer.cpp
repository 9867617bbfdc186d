/*
 * Answers HTTPS requests on the loopback interface from a table of canned bodies, or misbehaves in
 * a chosen way so that a client's limits and timeouts can be exercised. Starting it adds its
 * certificate to the process-wide default SSL configuration, and destroying it takes the
 * certificate out again. A connection is encrypted, its request head is collected and recorded,
 * and then the current behaviour decides between a hostile reply, silence, a stalled or endless
 * body, and the table. Timers and handlers for a connection belong to its socket, so they end when
 * it does.
 */
#include "Testing/TlsTestServer.h"

#include <QFile>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

#include <functional>

#include <memory>

namespace Testing {

namespace {

// Calls the step every tick until it returns false or the connection goes.
void TlsTestServerEveryTick(QSslSocket *socket, const std::function<bool()> &step,
                            int tickMs = TlsTestServer::TickMs)
{
    // The socket owns the timer, so deleting the socket also ends the ticking.
    auto *timer = new QTimer(socket);
    QObject::connect(timer, &QTimer::timeout, socket, [timer, step] {
        if (!step())
            timer->stop();
    });
    timer->start(tickMs);
}

// A file that cannot be opened gives an empty array, which leaves the certificate or key null and
// makes start() return false.
QByteArray TlsTestServerRead(const QString &name)
{
    QFile file(QStringLiteral(SUITE_TEST_TLS_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TlsTestServer::TlsTestServer()
    : m_certificate(TlsTestServerRead(QStringLiteral("localhost.crt")))
    , m_key(TlsTestServerRead(QStringLiteral("localhost.key")), QSsl::Rsa)
{}

TlsTestServer::~TlsTestServer()
{
    close();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> authorities = configuration.caCertificates();
    // Removes by equality, so an equal certificate that was in the defaults before start() goes
    // too.
    authorities.removeAll(m_certificate);
    configuration.setCaCertificates(authorities);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

bool TlsTestServer::start()
{
    if (!QSslSocket::supportsSsl() || m_certificate.isNull() || m_key.isNull())
        return false;
    // Client configurations copied from the default before this point do not gain the certificate,
    // so start the server before creating them.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(m_certificate);
    QSslConfiguration::setDefaultConfiguration(configuration);
    // Port 0 lets the system pick a free port; url() has the real one only after this succeeds.
    return listen(QHostAddress::LocalHost, 0);
}

QUrl TlsTestServer::url(const QString &path) const
{
    // The path goes in last, so percent escapes in it are not taken for placeholders.
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(serverPort()).arg(path));
}

void TlsTestServer::answer(const QString &path, const QByteArray &body, int status)
{
    m_answers.insert(path, {status, body});
}

void TlsTestServer::incomingConnection(qintptr socketDescriptor)
{
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    // The TCP connection is accepted but the TLS handshake never begins, so the client waits for a
    // reply to its first message.
    if (m_behaviour == SilentBeforeHandshake) {
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        return;
    }
    socket->setLocalCertificate(m_certificate);
    socket->setPrivateKey(m_key);
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QSslSocket::readyRead, this, [this, socket] {
        // One request per connection; its head ends with an empty line.
        QByteArray head = socket->property("head").toByteArray() + socket->readAll();
        // A head may arrive in several pieces, so what has come so far is kept on the socket until
        // the empty line is seen.
        socket->setProperty("head", head);
        if (!head.contains("\r\n\r\n"))
            return;
        // Splitting at the line feed leaves a carriage return, which trimming removes: "GET /a
        // HTTP/1.1" yields "/a". A malformed line yields an empty path.
        const QList<QByteArray> lines = head.left(head.indexOf("\r\n\r\n")).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        Request request{QString::fromUtf8(requestLine.value(1)), QByteArray(), QByteArray()};
        for (const QByteArray &line : lines) {
            if (line.toLower().startsWith("user-agent:"))
                request.userAgent = line.mid(line.indexOf(':') + 1).trimmed();
            if (line.toLower().startsWith("accept-encoding:"))
                request.acceptEncoding = line.mid(line.indexOf(':') + 1).trimmed();
        }
        requests.append(request);
        if (answerHostile(socket))
            return;
        switch (m_behaviour) {
        case SilentAfterRequest:
            return;
        case StallsInBody:
            // Promises 1000 bytes but sends 11, so the client is left waiting for the other 989.
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n{\"updates\":");
            return;
        case EndlessBody:
            sendEndlessBody(socket);
            return;
        default:
            break;
        }

        // The lookup uses the request target as sent, so a query string must be part of the path
        // given to answer().
        const Answer answer = m_answers.value(request.path, {404, QByteArray("not found")});
        socket->write(QByteArray("HTTP/1.1 ") + QByteArray::number(answer.status) +
                      (answer.status == 200 ? " OK" : " Error") +
                      "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                      QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n" +
                      answer.body);
        // Closes only after the queued reply has been written.
        socket->disconnectFromHost();
    });
    socket->startServerEncryption();
}

void TlsTestServer::setBehaviour(Behaviour behaviour)
{
    // Silence before the handshake is decided when a connection arrives, the other behaviours when
    // its request is complete.
    m_behaviour = behaviour;
    if (behaviour == CompressedBomb && m_compressedBomb.isEmpty())
        m_compressedBomb = qCompress(QByteArray(16 * 1024 * 1024, '\0'), 9).mid(4);
}

// Returns true when it has taken over the reply, so the caller must write nothing more.
bool TlsTestServer::answerHostile(QSslSocket *socket)
{
    const QPointer<QSslSocket> guarded(socket);
    switch (m_behaviour) {
    case OneBodyBytePerTick:
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
        TlsTestServerEveryTick(socket,
                               [guarded] { return guarded && guarded->write("x", 1) == 1; });
        return true;
    case OneHeaderLinePerTick: {
        socket->write("HTTP/1.1 200 OK\r\n");
        // The count is shared because the step is a const callable that may be copied; the first
        // line sent is X-Line-1.
        auto line = std::make_shared<int>(0);
        TlsTestServerEveryTick(socket, [guarded, line] {
            return guarded &&
                   guarded->write("X-Line-" + QByteArray::number(++*line) + ": 1\r\n") > 0;
        });
        return true;
    }
    case AnnouncesAHugeBody:
        // The announced length is 3 GiB, beyond a signed 32-bit integer, while only 64 KiB follow
        // and the connection stays open.
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 3221225472\r\n\r\n" +
                      QByteArray(64 * 1024, 'x'));
        return true;
    case TricklesWithoutLength: {
        const QByteArray trickle(TrickleBytes, 't');
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n\r\n" +
                      trickle);
        TlsTestServerEveryTick(
            socket, [guarded, trickle] { return guarded && guarded->write(trickle) > 0; },
            TrickleMs);
        return true;
    }
    case CompressedBomb: {
        // The length counts compressed bytes, so it gives no hint of the 16 MiB they expand to.
        socket->write("HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nContent-Length: " +
                      QByteArray::number(m_compressedBomb.size()) +
                      "\r\nConnection: close\r\n\r\n" + m_compressedBomb);
        socket->disconnectFromHost();
        return true;
    }
    default:
        return false;
    }
}

void TlsTestServer::sendEndlessBody(QSslSocket *socket)
{
    // Without a length, the body ends when the connection does; it is topped up as it drains.
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n");
    // Stays -1 until the connection ends, then holds the number of body bytes queued, which can
    // exceed what the client received.
    endlessBytesSent = -1;
    auto sent = std::make_shared<qint64>(0);
    const auto topUp = [socket, sent] {
        const QByteArray block(64 * 1024, ' ');
        // Bounded all the same, so that a client without a limit cannot take the machine's
        // memory.
        while (socket->encryptedBytesToWrite() + socket->bytesToWrite() < 4 * block.size() &&
               *sent < EndlessBodyBound) {
            socket->write(block);
            *sent += block.size();
        }
        if (*sent >= EndlessBodyBound)
            socket->disconnectFromHost();
    };
    // Each write to the network makes room for more, keeping roughly 256 KiB pending, so a client
    // that stops reading also stops the supply.
    connect(socket, &QSslSocket::encryptedBytesWritten, socket, topUp);
    connect(socket, &QSslSocket::disconnected, this, [this, sent] { endlessBytesSent = *sent; });
    topUp();
}

} // namespace Testing
