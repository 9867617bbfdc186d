#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QThreadPool>

#include <deque>
#include <functional>
#include <utility>

class QObject;

namespace Bramlet::AppConfig::Backends::utils {

// Decodes the frames a server receives off its event thread, so that a frame that is costly to
// decode holds up neither the other connections nor the event loop. The frames of one
// connection are decoded one after another in their order, those of different connections take
// turns on a small pool; every result is handed to the receiver's thread in order.
class RemoteInbox
{
public:
    // Runs on a worker: decodes one frame and returns what the receiver's thread does with it.
    using Decode = std::function<std::function<void()>()>;

    explicit RemoteInbox(QObject *receiver);
    // Drops the frames that wait and waits for those being decoded.
    ~RemoteInbox();

    RemoteInbox(const RemoteInbox &) = delete;
    RemoteInbox &operator=(const RemoteInbox &) = delete;

    // False when frames of the connection already wait and, with this one, would hold more than
    // the pending-bytes limit: the caller closes the connection.
    bool push(const QString &connection, qint64 bytes, Decode decode);
    // Drops the frames of the connection that have not been decoded yet.
    void remove(const QString &connection);

private:
    struct Queue
    {
        std::deque<std::pair<qint64, Decode>> frames;
        qint64 bytes = 0;
        bool running = false;
    };

    void decodeNext(const QString &connection);

    QObject *const m_receiver;
    QMutex m_mutex;
    QHash<QString, Queue> m_queues;
    bool m_closing = false;
    QThreadPool m_pool;
};

} // namespace Bramlet::AppConfig::Backends::utils
