/*
 * Opens a loopback socket on a port the kernel picks, and fills its accept queue with the
 * listener's own client sockets. Nothing here calls accept(), so the place stays taken until the
 * destructor aborts the fillers.
 */
#include "Testing/SilentListener.h"

#include <QHostAddress>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Testing {

int ListenOnLoopback(int backlog, quint16 &port)
{
    const int listening = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (listening < 0)
        return -1;
    if (::bind(listening, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
        ::listen(listening, backlog) != 0 ||
        ::getsockname(listening, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(listening);
        return -1;
    }
    // Port 0 was bound, so the real number is known only after getsockname().
    port = ntohs(address.sin_port);
    return listening;
}

SilentListener::SilentListener()
{
    // With a backlog of 0 Linux still queues one connection, which the first filler takes; the
    // second may stay connecting.
    m_socket = ListenOnLoopback(0, m_port);
    if (m_socket < 0)
        return;
    for (QTcpSocket &filler : m_fillers)
        filler.connectToHost(QHostAddress::LocalHost, m_port);
    m_fillers[0].waitForConnected(5000);
}

SilentListener::~SilentListener()
{
    for (QTcpSocket &filler : m_fillers)
        filler.abort();
    if (m_socket >= 0)
        ::close(m_socket);
}

bool SilentListener::ready() const
{
    return m_port != 0 && m_fillers[0].state() == QAbstractSocket::ConnectedState;
}

} // namespace Testing
