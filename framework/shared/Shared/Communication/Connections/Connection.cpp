#include "Connection.h"

#include <Shared/Logging/Log.h>
#include <Shared/Synchronization/ScopedLock.h>

#include <QIODevice>
#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>
#include <QUuid>

namespace Shared::Communication::Connections {

Connection::Connection() : m_id(QUuid::createUuid().toString(QUuid::WithBraces))
{}

Connection::~Connection() = default;

bool Connection::open()
{
    if (QThread::currentThread() == thread())
        return openHere();
    if (isConnected())
        return false;
    QMetaObject::invokeMethod(
        this, [this] { openHere(); }, Qt::QueuedConnection);
    return true;
}

bool Connection::openHere()
{
    if (isConnected())
        return false;
    {
        const QMutexLocker locker(&m_reasonLock);
        m_closeReason = QVariant();
    }
    m_closeAnnounced.store(false);

    bool ok = false;
    bool connected = false;
    {
        const Synchronization::ScopedLock guard(self());
        ok = internalOpenReqest();
        if (ok)
            ok = internalConnect(connected);
    }
    if (!ok) {
        Q_EMIT connectionFailed();
        return false;
    }

    const std::shared_ptr<QIODevice> device = lockedDevice();
    // Wired once per device: later opens reuse the device and must not add a second call.
    if (device) {
        disconnect(device.get(), &QIODevice::readyRead, this, &Connection::onDataReceived);
        ok = static_cast<bool>(
            connect(device.get(), &QIODevice::readyRead, this, &Connection::onDataReceived));
    } else {
        ok = false;
    }
    if (!ok) {
        Q_EMIT connectionFailed();
        return false;
    }
    if (connected)
        onConnect();
    return true;
}

bool Connection::close(const QVariant &reason)
{
    if (!isConnected())
        return false;
    {
        const QMutexLocker locker(&m_reasonLock);
        m_closeReason = reason;
    }
    if (QThread::currentThread() == thread())
        return onClose();
    if (m_closeAnnounced.exchange(true))
        return false;
    withdraw();
    QMetaObject::invokeMethod(
        this, [this] { onClose(); }, Qt::QueuedConnection);
    Q_EMIT connectionClosed();
    return true;
}

void Connection::cancelOpen()
{
    const auto cancel = [this] {
        const Synchronization::ScopedLock guard(self());
        internalCancelOpen();
    };
    // Behind an open asked for before, which is made on the connection's thread too.
    if (QThread::currentThread() != thread())
        QMetaObject::invokeMethod(this, cancel, Qt::QueuedConnection);
    else
        cancel();
}

QVariant Connection::closeReason() const
{
    const QMutexLocker locker(&m_reasonLock);
    return m_closeReason;
}

bool Connection::moveTo(QThread *target)
{
    if (QThread::currentThread() != thread() || !target)
        return false;
    const std::shared_ptr<QIODevice> device = lockedDevice();
    if (device && !device->parent() && device->thread() == thread())
        device->moveToThread(target);
    moveToThread(target);
    return true;
}

void Connection::withdraw()
{}

void Connection::internalCancelOpen()
{}

QString Connection::getId() const
{
    return m_id;
}

bool Connection::isValid() const
{
    return lockedDevice() != nullptr;
}

bool Connection::onClose()
{
    const std::shared_ptr<QIODevice> device = lockedDevice();
    if (!device)
        return false;
    device->close();
    return true;
}

bool Connection::onDataSend(const QByteArray &request)
{
    if (!isConnected())
        return false;
    const std::shared_ptr<QIODevice> device = lockedDevice();
    if (!device)
        return false;
    return device->write(request) == request.size();
}

void Connection::onDataReceived()
{
    if (!isValid())
        return;
    const std::shared_ptr<QIODevice> device = lockedDevice();
    const QByteArray bytes = device ? device->readAll() : QByteArray();
    if (!bytes.isEmpty() && !m_closeAnnounced.load())
        Q_EMIT dataReceived(bytes);
}

void Connection::onConnect()
{
    Q_EMIT connectionEstablished();
}

void Connection::onDisconnect()
{
    // A close asked for on another thread was reported there.
    if (!m_closeAnnounced.exchange(true))
        Q_EMIT connectionClosed();
}

void Connection::onSocketError(QAbstractSocket::SocketError)
{
    const std::shared_ptr<QIODevice> device = lockedDevice();
    MODULE_LOG().log() << "Connection::onSocketError() received socket error="
                       << (device ? device->errorString()
                                  : QStringLiteral("<invalid socket instance>"));
    if (isConnected())
        close(QVariant());
    else
        Q_EMIT connectionFailed();
}

std::shared_ptr<QIODevice> Connection::lockedDevice() const
{
    const Synchronization::ScopedLock guard(self());
    return getRawDevice().lock();
}

void Connection::wireSocket(QAbstractSocket *socket)
{
    connect(socket, &QAbstractSocket::connected, this, &Connection::onConnect);
    connect(socket, &QAbstractSocket::disconnected, this, &Connection::onDisconnect);
    connect(socket, &QAbstractSocket::errorOccurred, this, &Connection::onSocketError);
}

bool Connection::isSocketConnected() const
{
    const std::shared_ptr<QIODevice> device = lockedDevice();
    return device &&
           static_cast<QAbstractSocket *>(device.get())->state() == QAbstractSocket::ConnectedState;
}

std::shared_ptr<const Connection> Connection::self() const
{
    return const_cast<Connection *>(this)->getSharedFromThis();
}

} // namespace Shared::Communication::Connections
