#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>
#include <QThread>

#include <functional>

namespace Testing {

// Processes events until the predicate holds or the time-out passes; true when it held.
bool WaitUntil(const std::function<bool()> &predicate, int timeoutMs = 5000);

// A port on 127.0.0.1 that nobody listens on right now.
quint16 UnusedLoopbackPort();

// Absolute path of a file of the test's own build output (helper libraries, plug-ins).
QString BuildPath(const QString &relative);

// The base followed by "_" and a number new on every call, so that the cases of one process keep
// apart in what outlives them (attributes, registered names).
QString UniqueName(const QString &base);

} // namespace Testing
