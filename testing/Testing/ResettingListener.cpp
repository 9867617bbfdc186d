#include "Testing/ResettingListener.h"
#include "Testing/SilentListener.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Testing {

namespace {

// How long one wait for a connection lasts, so that the thread sees the stop.
const int ResettingListenerPollMs = 50;

} // namespace

ResettingListener::ResettingListener()
{
    m_socket = ListenOnLoopback(8, m_port);
    if (m_socket < 0)
        return;
    m_thread = std::thread([this] { serve(); });
}

ResettingListener::~ResettingListener()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket >= 0)
        ::close(m_socket);
}

void ResettingListener::serve()
{
    while (!m_stop) {
        pollfd waiting{m_socket, POLLIN, 0};
        if (::poll(&waiting, 1, ResettingListenerPollMs) <= 0)
            continue;
        const int connection = ::accept(m_socket, nullptr, nullptr);
        if (connection < 0)
            continue;
        // A close that lingers for no time sends a reset instead of an orderly end.
        const linger reset{1, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
        ::close(connection);
    }
}

} // namespace Testing
