#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QThreadPool>

#include <deque>
#include <functional>
#include <memory>

class QObject;

namespace Bramlet::AppConfig::Backends::utils {

class RemoteHeldBytes;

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
    // the pending-bytes limit, or when the frame would take all peers beyond the bytes they may
    // hold together: the caller closes the connection. A frame holds its bytes, and those
    // decompressed while it is decoded, until its result has been dealt with or dropped.
    bool push(const QString &connection, qint64 bytes, Decode decode);
    // Drops the frames of the connection that have not been decoded yet.
    void remove(const QString &connection);

private:
    struct Frame
    {
        qint64 bytes = 0;
        Decode decode;
        std::shared_ptr<RemoteHeldBytes> held;
    };
    struct Queue
    {
        std::deque<Frame> frames;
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
