#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMap>
#include <QString>
#include <QThread>
#include <QVariant>

#include <functional>

namespace Testing {

// Processes events until the predicate holds or the time-out passes; true when it held.
bool WaitUntil(const std::function<bool()> &predicate, int timeoutMs = 5000);

// The first word of a field of /proc/<process>/status ("VmRSS", "SigCgt"); a null array when the
// file or the field cannot be read.
QByteArray ProcessStatusField(qint64 process, const char *field);

// A port on 127.0.0.1 that nobody listens on right now.
quint16 UnusedLoopbackPort();

// A port on 127.0.0.1 that refuses every connection while the process lives: it is held bound,
// never listening, so no other process on the machine can listen on it meanwhile.
quint16 RefusingLoopbackPort();

// Absolute path of a file of the test's own build output (helper libraries, plug-ins).
QString BuildPath(const QString &relative);

// The base followed by "_" and a number new on every call, so that the cases of one process keep
// apart in what outlives them (attributes, registered names).
QString UniqueName(const QString &base);

// The installation's settings (system scope) in a folder of their own while it lives, holding
// the given values (keys with their groups, as "Logging/MaximumMessages").
class TestInstallation
{
public:
    TestInstallation(const QString &folder, const QMap<QString, QVariant> &values);
    ~TestInstallation();
};

} // namespace Testing
