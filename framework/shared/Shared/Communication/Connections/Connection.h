#pragma once

#include <Shared/Export.h>
#include <Shared/Synchronization/SharedLockable.h>

#include <QAbstractSocket>
#include <QByteArray>
#include <QMutex>
#include <QVariant>

#include <atomic>
#include <memory>

class QIODevice;
class QThread;

namespace Shared::Communication::Connections {

// The byte channel to one device. Opens and closes the channel, reports its life through
// signals, hands received bytes to its listeners and writes outgoing bytes. It never
// reconnects by itself. Always owned by a std::shared_ptr.
//
// The channel is used on the connection's thread only. An open asked for on another thread is
// made there; a close asked for on another thread ends the channel for its users at once (it is
// no longer connected, takes no writes, hands over no received bytes and reports the close on
// the asking thread) and the device itself is closed on its thread afterwards.
class QUENBY_EXPORT Connection : public Synchronization::SharedLockable<Connection>
{
    Q_OBJECT

public:
    ~Connection() override;

    // True when an attempt is under way; false when none was started (or already connected).
    bool open();
    // Closes a connected channel and remembers the reason; false when not connected.
    bool close(const QVariant &reason);
    // Ends an attempt to open that is under way, on the connection's thread: the attempt reports
    // nothing more. A channel that connected meanwhile is the caller's to close.
    void cancelOpen();
    QVariant closeReason() const;

    // Moves the connection and its device to the thread; false, and nothing moved, off the
    // connection's own thread.
    bool moveTo(QThread *target);

    QString getId() const override;
    virtual bool isConnected() const = 0;
    virtual bool isValid() const;

public Q_SLOTS:
    virtual bool onClose();
    virtual bool onDataSend(const QByteArray &request);
    virtual void onDataReceived();
    virtual void onConnect();
    virtual void onDisconnect();
    virtual void onSocketError(QAbstractSocket::SocketError error);

public:
    virtual std::weak_ptr<QIODevice> getRawDevice() const = 0;

protected:
    Connection();

    // Ends the channel for writes on the asking thread, ahead of the device's close.
    virtual void withdraw();

    // Creates and wires the device if there is none.
    virtual bool internalOpenReqest() = 0;
    // Starts connecting; sets connected when the channel is up at once.
    virtual bool internalConnect(bool &connected) = 0;
    // Stops an attempt under way without a report, on the connection's thread; a channel that
    // connects at once has none to stop.
    virtual void internalCancelOpen();

    // A strong reference to the raw device, taken under the connection's lock.
    std::shared_ptr<QIODevice> lockedDevice() const;
    // For socket variants: creates the socket when there is none and wires its life signals
    // to this connection's slots, once per socket.
    template<typename Socket> void ensureSocket(std::shared_ptr<Socket> &socket)
    {
        if (socket)
            return;
        socket = std::shared_ptr<Socket>(new Socket(), [](Socket *s) { s->deleteLater(); });
        wireSocket(socket.get());
    }
    // For socket variants: the raw device is a socket in the connected state.
    bool isSocketConnected() const;

Q_SIGNALS:
    void connectionFailed();
    void connectionEstablished();
    void connectionClosed();
    void dataReceived(const QByteArray &data);

private:
    void wireSocket(QAbstractSocket *socket);
    std::shared_ptr<const Connection> self() const;

    // On the connection's thread.
    bool openHere();

    const QString m_id;
    mutable QMutex m_reasonLock;
    QVariant m_closeReason;
    // The close of the channel has been reported (and no received bytes go out).
    std::atomic_bool m_closeAnnounced{false};
};

using ConnectionPtr = std::shared_ptr<Connection>;
using ConnectionConstPtr = std::shared_ptr<const Connection>;
using ConnectionWeakPtr = std::weak_ptr<Connection>;

} // namespace Shared::Communication::Connections

// Held by configuration attributes (a connection manager keeps each connection in one).
Q_DECLARE_METATYPE(Shared::Communication::Connections::ConnectionPtr)
