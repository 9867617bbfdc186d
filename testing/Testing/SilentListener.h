#pragma once

#include <QTcpSocket>

namespace Testing {

// A socket listening on 127.0.0.1 at a free port with the queue length; -1 when none can be made.
int ListenOnLoopback(int backlog, quint16 &port);

// A listening socket on 127.0.0.1 whose queue of connections is full and never taken: the kernel
// drops every further connection request, so that an attempt to connect stays under way.
class SilentListener
{
public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener &) = delete;
    SilentListener &operator=(const SilentListener &) = delete;

    // The queue is full: a connection attempt to the port gets no answer.
    bool ready() const;
    quint16 port() const { return m_port; }

private:
    int m_socket = -1;
    quint16 m_port = 0;
    QTcpSocket m_fillers[2];
};

} // namespace Testing
