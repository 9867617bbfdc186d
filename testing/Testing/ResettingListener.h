#pragma once

#include <QtGlobal>

#include <atomic>
#include <thread>

namespace Testing {

// A server on 127.0.0.1 that takes every connection and resets it at once, before it says a
// word, in a thread of its own: a peer that breaks off the greeting, whichever thread waits for
// it.
class ResettingListener
{
public:
    ResettingListener();
    ~ResettingListener();
    ResettingListener(const ResettingListener &) = delete;
    ResettingListener &operator=(const ResettingListener &) = delete;

    bool ready() const { return m_port != 0; }
    quint16 port() const { return m_port; }

private:
    void serve();

    int m_socket = -1;
    quint16 m_port = 0;
    std::atomic_bool m_stop{false};
    std::thread m_thread;
};

} // namespace Testing
