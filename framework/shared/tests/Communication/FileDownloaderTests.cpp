/*
 * Checks how FileDownloader ends a transfer: its result signal, status, reason text, data and
 * final address. A small HTTP server in the same thread serves good, missing, redirected and very
 * slow answers, and a TLS test server plays stalling and oversized ones. Each test makes a
 * downloader, sets limits where needed, attaches its spies and calls Fetch(), which starts the
 * download and runs the event loop that both sides need. The spies have to be attached before that
 * call.
 */
#include <Shared/Communication/FileDownloader.h>
#include <Testing/Helpers.h>
#include <Testing/TlsTestServer.h>

#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

namespace FileDownloaderTesting {

// A minimal HTTP/1.1 server on loopback: one response per connection, then close.
class FileDownloaderTestsServer
{
public:
    FileDownloaderTestsServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            QTcpSocket *peer = m_server.nextPendingConnection();
            // Deletes the socket once the connection ends, and with it the timer that trickle()
            // makes its child.
            QObject::connect(peer, &QTcpSocket::disconnected, peer, &QObject::deleteLater);
            QObject::connect(peer, &QTcpSocket::readyRead, [this, peer] { serve(peer); });
        });
    }

    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }

    // 16 bytes times 16,384 give 262,144 bytes, enough to need many segments.
    static QByteArray body() { return QByteArray("0123456789abcdef").repeated(16 * 1024); }

private:
    void serve(QTcpSocket *peer)
    {
        // A request may arrive in pieces, so they are gathered per socket until the blank line
        // that ends the header.
        QByteArray &request = m_requests[peer];
        request += peer->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        // The second word of the request line: "GET /file HTTP/1.1" gives "/file". value() yields
        // an empty path if there is none, which ends in the 404 answer.
        const QByteArray path = request.split(' ').value(1);
        if (path == "/file")
            respond(peer, "200 OK", body());
        else if (path == "/moved")
            respond(peer, "302 Found", "see /file", "Location: /file\r\n");
        else if (path == "/trickle")
            trickle(peer);
        else
            respond(peer, "404 Not Found", "no such file");
        // Has to come last, since request refers to the entry removed here. It also keeps a later
        // socket at the same address from inheriting old bytes.
        m_requests.remove(peer);
    }

    static void respond(QTcpSocket *peer, const QByteArray &status, const QByteArray &content,
                        const QByteArray &headers = {})
    {
        peer->write("HTTP/1.1 " + status +
                    "\r\nContent-Length: " + QByteArray::number(content.size()) + "\r\n" + headers +
                    "Connection: close\r\n\r\n" + content);
        // Closes only after the waiting bytes are written, so the whole content gets out.
        peer->disconnectFromHost();
    }

    // Announces 4 MiB and sends 2 KiB every 50 ms: steady, and far from done for minutes.
    static void trickle(QTcpSocket *peer)
    {
        peer->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(TrickleSize) +
                    "\r\nConnection: close\r\n\r\n");
        auto *timer = new QTimer(peer);
        QObject::connect(timer, &QTimer::timeout, peer,
                         [peer] { peer->write(QByteArray(2048, 't')); });
        timer->start(50);
    }

public:
    // Public because the test of the overall bound derives its transfer rate from it.
    static constexpr qint64 TrickleSize = 4 * 1024 * 1024;

private:
    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_requests;
};

} // namespace FileDownloaderTesting

class FileDownloaderTest : public ::testing::Test
{
protected:
    using FileDownloader = Shared::Communication::FileDownloader;
    using FileDownloaderTestsServer = FileDownloaderTesting::FileDownloaderTestsServer;

    // The transfers go straight to loopback, whatever proxy the machine has.
    void SetUp() override { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }

    // Downloads and waits for the end; true when downloaded() came exactly once.
    static bool Fetch(FileDownloader &downloader, const QUrl &url, QSignalSpy &done)
    {
        downloader.download(url);
        // wait() sees only signals emitted after it starts, so this relies on download() reporting
        // its end later, from the event loop, and not before it returns.
        if (!done.wait(10000))
            return false;
        // Keeps listening for 200 ms, so that a second downloaded() makes the fetch fail.
        return !Testing::WaitUntil([&] { return done.count() > 1; }, 200);
    }

    FileDownloaderTestsServer server;
};

TEST_F(FileDownloaderTest, DownloadsTheBodyAndReportsProgress)
{
    // The second argument tells whether redirects are followed.
    FileDownloader downloader(nullptr, false);
    QSignalSpy done(&downloader, &FileDownloader::downloaded);
    QSignalSpy progress(&downloader, &FileDownloader::downloadProgress);

    ASSERT_TRUE(Fetch(downloader, server.url("/file"), done));
    EXPECT_TRUE(done.at(0).at(0).toBool());
    EXPECT_EQ(downloader.status(), QNetworkReply::NoError);
    EXPECT_EQ(downloader.downloadedData(), FileDownloaderTestsServer::body());
    EXPECT_EQ(downloader.url(), server.url("/file"));
    ASSERT_FALSE(progress.isEmpty());
    const qint64 size = FileDownloaderTestsServer::body().size();
    // The last report must have both the received and the total count at the full 262,144 bytes.
    EXPECT_EQ(progress.last().at(0).toLongLong(), size);
    EXPECT_EQ(progress.last().at(1).toLongLong(), size);
}

TEST_F(FileDownloaderTest, FailuresEndWithFalseAndTheErrorCode)
{
    struct Case
    {
        const char *name;
        QUrl url;
        QNetworkReply::NetworkError error;
    };
    // One failure comes as an HTTP answer, the other before any connection exists; both must end
    // in the same signal with false.
    const Case cases[] = {
        {"missing file", server.url("/missing"), QNetworkReply::ContentNotFoundError},
        {"nobody listening",
         QUrl(QStringLiteral("http://127.0.0.1:%1/file").arg(Testing::UnusedLoopbackPort())),
         QNetworkReply::ConnectionRefusedError},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FileDownloader downloader(nullptr, false);
        QSignalSpy done(&downloader, &FileDownloader::downloaded);
        ASSERT_TRUE(Fetch(downloader, c.url, done));
        EXPECT_FALSE(done.at(0).at(0).toBool());
        EXPECT_EQ(downloader.status(), c.error);
        EXPECT_FALSE(downloader.statusString().isEmpty());
    }
}

TEST_F(FileDownloaderTest, RedirectionIsFollowedOnlyWhenAsked)
{
    struct Case
    {
        bool follow;
        QByteArray data;
        QString path;
        QNetworkReply::NetworkError status;
        QString reason;
    };
    // Built at run time, because the address contains the port the system picked.
    const QString notFollowed =
        "The answer redirects to " + server.url("/file").toString() + ", which is not followed";
    // Not followed, the redirect counts as a failure: its own short body is withheld and url()
    // stays at /moved. Followed, url() names the final address. "Unknown error" is the text
    // expected when no error was set.
    const Case cases[] = {
        {false, QByteArray(), "/moved", QNetworkReply::UnknownContentError, notFollowed},
        {true, FileDownloaderTestsServer::body(), "/file", QNetworkReply::NoError, "Unknown error"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.follow ? "following" : "not following");
        FileDownloader downloader(nullptr, c.follow);
        QSignalSpy done(&downloader, &FileDownloader::downloaded);
        ASSERT_TRUE(Fetch(downloader, server.url("/moved"), done));
        EXPECT_EQ(done.at(0).at(0).toBool(), c.status == QNetworkReply::NoError);
        EXPECT_EQ(downloader.status(), c.status);
        EXPECT_EQ(downloader.statusString(), c.reason);
        EXPECT_EQ(downloader.downloadedData(), c.data);
        EXPECT_EQ(downloader.url(), server.url(c.path));
    }
}

// Bounds the load of a busy machine never reaches; each case shortens the one it stalls.
Shared::Communication::FileDownloader::Limits FileDownloaderTestLimits()
{
    Shared::Communication::FileDownloader::Limits limits;
    limits.connectTimeoutMs = 30000;
    limits.answerTimeoutMs = 30000;
    limits.progressWindowMs = 30000;
    limits.minimumBytesPerWindow = 64;
    limits.maximumSize = 1024 * 1024;
    return limits;
}

TEST_F(FileDownloaderTest, StallsAndOversizedAnswersFailWithTheirReason)
{
    using Server = Testing::TlsTestServer;
    struct Case
    {
        const char *name;
        Server::Behaviour behaviour;
        QNetworkReply::NetworkError error;
        const char *reason;
        // Points to the limit this case shortens, so that one loop can serve them all; null where
        // the size or the encoding ends the transfer and no timer is involved.
        int FileDownloader::Limits::*shortened;
        int shortenedMs;
    };
    using Limits = FileDownloader::Limits;
    // The header sent line by line must fail just like total silence: arriving lines don't extend
    // the time for the header. The announced 3,221,225,472 bytes are 3 GiB, more than a signed
    // 32-bit number holds, and are refused from the header alone, while the endless body is cut
    // once it passes the 1,048,576 bytes set as maximumSize.
    const Case cases[] = {
        {"silent before the TLS handshake", Server::SilentBeforeHandshake,
         QNetworkReply::TimeoutError, "No connection within 400 ms", &Limits::connectTimeoutMs,
         400},
        {"silent after the request", Server::SilentAfterRequest, QNetworkReply::TimeoutError,
         "No complete answer header within 400 ms", &Limits::answerTimeoutMs, 400},
        {"one header line per tick", Server::OneHeaderLinePerTick, QNetworkReply::TimeoutError,
         "No complete answer header within 400 ms", &Limits::answerTimeoutMs, 400},
        {"one body byte per tick", Server::OneBodyBytePerTick, QNetworkReply::TimeoutError,
         "Fewer than 64 bytes arrived within 300 ms", &Limits::progressWindowMs, 300},
        {"a huge body announced", Server::AnnouncesAHugeBody, QNetworkReply::UnknownContentError,
         "The announced size of 3221225472 bytes is above the limit of 1048576 bytes", nullptr, 0},
        {"an endless body", Server::EndlessBody, QNetworkReply::UnknownContentError,
         "More than 1048576 bytes arrived", nullptr, 0},
        {"a compressed bomb", Server::CompressedBomb, QNetworkReply::UnknownContentError,
         "The answer is encoded (deflate); only plain content is taken", nullptr, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Hides the fixture's plain HTTP server; each case gets its own TLS server with one
        // behaviour.
        Server server;
        server.setBehaviour(c.behaviour);
        ASSERT_TRUE(server.start());
        FileDownloader downloader(nullptr, false);
        Limits limits = FileDownloaderTestLimits();
        // Only the limit under test becomes short. The others stay at 30 s, so the reason text
        // shows which one ended the transfer.
        if (c.shortened)
            limits.*c.shortened = c.shortenedMs;
        downloader.setLimits(limits);
        QSignalSpy done(&downloader, &FileDownloader::downloaded);
        ASSERT_TRUE(Fetch(downloader, server.url("/file"), done));
        EXPECT_FALSE(done.at(0).at(0).toBool());
        EXPECT_EQ(downloader.status(), c.error);
        EXPECT_EQ(downloader.statusString(), QString::fromLatin1(c.reason));
        // What had arrived before the failure is dropped, so a caller can't take a partial body
        // for the file.
        EXPECT_TRUE(downloader.downloadedData().isEmpty());
    }
}

TEST_F(FileDownloaderTest, ASteadyTrickleEndsAtTheOverallBound)
{
    struct Case
    {
        const char *name;
        int totalTimeoutMs;
        qint64 bytesPerSecond;
        int boundMs;
    };
    // The second bound grows by the announced 4 MiB at 4 MiB a second.
    const Case cases[] = {
        {"a fixed bound", 1000, 0, 1000},
        {"a bound proportional to the size", 200, FileDownloaderTestsServer::TrickleSize, 1200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FileDownloader downloader(nullptr, false);
        FileDownloader::Limits limits = FileDownloaderTestLimits();
        // Raised from 1 MiB, or the announced 4 MiB would be refused at once and the time bound
        // never reached.
        limits.maximumSize = 16 * 1024 * 1024;
        limits.totalTimeoutMs = c.totalTimeoutMs;
        limits.totalBytesPerSecond = c.bytesPerSecond;
        downloader.setLimits(limits);
        QSignalSpy done(&downloader, &FileDownloader::downloaded);
        QSignalSpy progress(&downloader, &FileDownloader::downloadProgress);
        QElapsedTimer elapsed;
        elapsed.start();
        ASSERT_TRUE(Fetch(downloader, server.url("/trickle"), done));
        EXPECT_GE(elapsed.elapsed(), c.boundMs);
        EXPECT_FALSE(done.at(0).at(0).toBool());
        EXPECT_EQ(downloader.status(), QNetworkReply::TimeoutError);
        EXPECT_EQ(downloader.statusString(),
                  QStringLiteral("The transfer did not end within %1 ms").arg(c.boundMs));
        EXPECT_TRUE(downloader.downloadedData().isEmpty());
        // It was a live transfer, cut by the bound alone.
        EXPECT_GT(progress.count(), 1);
    }
}

TEST_F(FileDownloaderTest, AnHttpsAnswerWithinTheBoundsIsTakenAsItCame)
{
    const QByteArray body("plain body of the file");
    Testing::TlsTestServer server;
    ASSERT_TRUE(server.start());
    server.answer("/file", body);
    FileDownloader downloader(nullptr, false);
    Shared::Communication::FileDownloader::Limits limits = FileDownloaderTestLimits();
    // The limit equals the 22 bytes of the body, which shows that a file of exactly the maximum
    // size is still accepted.
    limits.maximumSize = body.size();
    downloader.setLimits(limits);
    QSignalSpy done(&downloader, &FileDownloader::downloaded);
    ASSERT_TRUE(Fetch(downloader, server.url("/file"), done));
    EXPECT_TRUE(done.at(0).at(0).toBool());
    EXPECT_EQ(downloader.downloadedData(), body);
    // Compressed content is never asked for.
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests.at(0).acceptEncoding, "identity");
}
