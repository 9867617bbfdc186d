// The remote configuration host under one writer of a 30 MiB value, changed five times, with 1,
// 5 and 20 peers that stay connected and never read (the stall bound at 1 s, so that they are
// cut soon): the host's peak resident memory over the writes and until every idle peer is cut
// ("peak_MiB", VmHWM after resetting it), what the peers' sockets held at most ("sockets_MiB"),
// and that with the waiting texts ("held_MiB").
#include <Bramlet/AppConfig/Backends/utils/RemoteBackendMessage.h>
#include <Bramlet/AppConfig/Backends/utils/RemoteBackendServer.h>
#include <Bramlet/AppConfig/Backends/utils/RemoteOutbox.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/Notification/ThreadPool.h>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QThread>
#include <QWebSocket>

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

using namespace Bramlet::AppConfig::Backends::utils;
using Bramlet::AppConfig::utils::RepositoryProvider;

// Peers in a thread of their own that ask for the root, and once every snapshot came block
// without reading until they are let go.
class RemoteBenchmarksIdlePeers : public QThread
{
public:
    // The constructor stores the port and the number of peers and opens nothing. The sockets come
    // into being in run(), on the thread that start() launches.
    RemoteBenchmarksIdlePeers(int port, int count) : m_port(port), m_count(count) {}

    // Set on the peer thread and polled from the benchmark thread, hence atomic.
    std::atomic<bool> ready{false};
    // One release lets run() end. A release that comes before acquire() is not lost, because the
    // semaphore counts it.
    QSemaphore letGo;

protected:
    void run() override
    {
        // Created inside run() so that the sockets belong to this thread and its event loop
        // delivers their signals.
        std::vector<std::unique_ptr<QWebSocket>> peers;
        int snapshots = 0;
        QEventLoop loop;
        for (int peer = 0; peer < m_count; ++peer) {
            peers.push_back(std::make_unique<QWebSocket>());
            QWebSocket *socket = peers.back().get();
            QObject::connect(socket, &QWebSocket::connected, socket, [socket, peer] {
                socket->sendTextMessage(
                    CreateRemoteBackendMessage(RemoteBackendInit, QStringLiteral("bench"),
                                               QVariant(QStringLiteral("idle%1").arg(peer))));
            });
            // Counts text messages over all the peers together. With a count of 5, the fifth
            // message ends the loop.
            QObject::connect(socket, &QWebSocket::textMessageReceived, socket, [&] {
                if (++snapshots == m_count)
                    loop.quit();
            });
            socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(m_port)));
        }
        // Once the loop has ended, this thread handles no more socket events, so nothing is read
        // although the connections stay open. Blocking in acquire() keeps it that way.
        loop.exec();
        ready = true;
        letGo.acquire();
    }

private:
    const int m_port;
    const int m_count;
};

// Returns 0 when the status file cannot be opened or has no such line. From "VmHWM:   20480 kB",
// mid(6) drops the label, trimmed() the blanks, and the first word gives 20480.
qint64 RemoteBenchmarksPeakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Writing 5 to clear_refs makes Linux restart the peak from the present resident size. Without it
// the peak would include whatever the process used earlier. If the file cannot be opened, nothing
// is reset.
void RemoteBenchmarksResetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

struct RemoteBenchmarksPeaks
{
    quint64 sockets = 0;
    quint64 held = 0;
};

// Samples the outbox every 2 ms while the condition is false, so a condition that already holds
// leaves the peaks untouched. It blocks the calling thread and returns false once the timeout has
// passed.
bool RemoteBenchmarksWaitUntil(const std::function<bool()> &done, int timeoutMs,
                               RemoteBenchmarksPeaks &peaks)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        peaks.sockets = qMax(peaks.sockets, RemoteOutbox::bytesInSockets());
        peaks.held = qMax(peaks.held, RemoteOutbox::bytesHeld());
        if (deadline.hasExpired())
            return false;
        QThread::msleep(2);
    }
    return true;
}

void BM_RemoteHostWithIdlePeers(benchmark::State &state)
{
    const int count = int(state.range(0));
    // Remembers the stall limit in force, which the last statement puts back.
    const int stall = RemoteLimits::sendStallMs();
    RemoteLimits::setSendStallMs(1000);
    Bramlet::Notification::ThreadPool::setNotificationProcessingEnabled(true);
    RepositoryProvider::NodePtr holder;
    RepositoryProvider *repository = RepositoryProvider::getInstance();
    repository->initialize(holder, false);
    const auto manipulation = repository->getAttributesManipulationInterface();
    manipulation->createAttribute(QStringLiteral("bench.blob"), QByteArray("small"),
                                  Bramlet::Notification::PostCreate, 3);
    // Port 0 is passed in, so the port in use has to be read back; the wait below takes a nonzero
    // listeningPort() as the sign that the server listens.
    auto server = RemoteBackendServer::Create(QStringLiteral("bench"), 0);
    Q_EMIT server->initializationRequested();
    RemoteBenchmarksPeaks peaks;
    if (!RemoteBenchmarksWaitUntil([&server] { return server->listeningPort() != 0; }, 10000,
                                   peaks)) {
        state.SkipWithError("the server does not listen");
        return;
    }

    for (auto _ : state) {
        RemoteBenchmarksIdlePeers peers(server->listeningPort(), count);
        peers.start();
        if (!RemoteBenchmarksWaitUntil([&peers] { return peers.ready.load(); }, 30000, peaks)) {
            state.SkipWithError("the peers got no snapshot");
            peers.letGo.release();
            peers.wait();
            break;
        }
        // Forgets what connecting and the snapshots took, so that the figures cover the writes and
        // the time until the peers are cut.
        peaks = RemoteBenchmarksPeaks();
        RemoteBenchmarksResetPeak();
        for (int write = 0; write < 5; ++write) {
            // The buffer starts uninitialised because the loop fills all of it: 31457280 bytes
            // divide evenly by 4, so the last quint32 ends at the last byte. Random content gives
            // each write a value of its own.
            QByteArray value(30 * 1024 * 1024, Qt::Uninitialized);
            for (int i = 0; i < value.size(); i += 4)
                *reinterpret_cast<quint32 *>(value.data() + i) =
                    QRandomGenerator::global()->generate();
            manipulation->writeAttributeValue(QStringLiteral("bench.blob"), value,
                                              Bramlet::Notification::PostUpdate);
        }
        // Sampling goes on during this wait, so the peaks also cover the time in which the host
        // still holds texts for peers that do not read.
        const bool settled = RemoteBenchmarksWaitUntil(
            [] { return RemoteOutbox::connections() == 0; }, 300000, peaks);
        state.counters["peak_MiB"] = double(RemoteBenchmarksPeakKiB()) / 1024.0;
        state.counters["sockets_MiB"] = double(peaks.sockets) / (1024.0 * 1024.0);
        state.counters["held_MiB"] = double(peaks.held) / (1024.0 * 1024.0);
        // The peers are let go after the counters are taken, and the thread is waited for because
        // a QThread must not be destroyed while it runs.
        peers.letGo.release();
        peers.wait();
        if (!settled)
            state.SkipWithError("the idle peers were not cut");
    }
    server.reset();
    RemoteLimits::setSendStallMs(stall);
}

} // namespace

// A single iteration, because it already makes five writes and assigns its counters; another
// iteration would overwrite them.
BENCHMARK(BM_RemoteHostWithIdlePeers)
    ->Arg(1)
    ->Arg(5)
    ->Arg(20)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
