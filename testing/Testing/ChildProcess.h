#pragma once

#include <QProcess>
#include <QStringList>

#include <functional>

namespace Testing {

// A test can run a function of its own executable in a second process: register the
// function under a name (at static-initialisation time through ChildMainRegistration),
// then start it with StartChild. The child's exit code is the function's return value.
using ChildMain = std::function<int(const QStringList &arguments)>;

struct ChildMainRegistration
{
    ChildMainRegistration(const char *name, ChildMain main);
};

// Starts the named child with the arguments; the process is started, not waited for.
void StartChild(QProcess &process, const QString &name, const QStringList &arguments = {});

// The next line the child writes to its standard output, trimmed; empty after the time-out.
QString ReadChildLine(QProcess &process, int timeoutMs = 20000);

// True once the child has ended, also when it ended before the call: a wait that served events
// (ReadChildLine) may already have taken the child's end, after which waitForFinished is false.
bool WaitForChildEnd(QProcess &process, int timeoutMs = 20000);

// The LD_PRELOAD list of a process that preloads the library. In a sanitizer build the
// sanitizer's runtime must come first among the process's libraries: it goes ahead of the
// library, from where this process has it (with libssh under AddressSanitizer).
QString ChildPreloads(const QString &library);

// Runs a child when the command line asks for one; returns -1 when it does not.
int RunChildIfRequested(int argc, char **argv);

} // namespace Testing
