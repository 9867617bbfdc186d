#include "Testing/SilentListener.h"

#include <QHostAddress>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Testing {

SilentListener::SilentListener()
{
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
        ::listen(m_socket, 0) != 0 ||
        ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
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
