// Processes through /proc and signals.
#include <Shared/Helpers/Helpers.h>

#include <QFile>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace Shared {
namespace {

struct ProcessesStatus
{
    bool found = false;
    bool zombie = false;
    uid_t uid = 0;
};

// The process's entry in /proc. A thread id has an entry too, with the id of its process as
// "Tgid": only a process's own id counts.
ProcessesStatus ProcessesReadStatus(int processId)
{
    ProcessesStatus status;
    if (processId <= 0)
        return status;
    QFile file(QStringLiteral("/proc/%1/status").arg(processId));
    if (!file.open(QIODevice::ReadOnly))
        return status;
    bool ownId = false;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const int colon = line.indexOf(':');
        const QByteArray name = line.left(colon);
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "State")
            status.zombie = value.startsWith('Z') || value.startsWith('X');
        else if (name == "Tgid")
            ownId = value.toInt() == processId;
        else if (name == "Uid")
            status.uid = static_cast<uid_t>(value.split('\t').value(0).toUInt());
    }
    status.found = ownId;
    return status;
}

QString ProcessesExecutable(int processId)
{
    QString path = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(processId));
    // A program file replaced while it runs is still the same program.
    const QString deleted = QStringLiteral(" (deleted)");
    if (path.endsWith(deleted))
        path.chop(deleted.size());
    return path;
}

} // namespace

bool CheckIfProcessIdIsRunning(const int &processId)
{
    const ProcessesStatus status = ProcessesReadStatus(processId);
    return status.found && !status.zombie;
}

bool CheckIfProcessRunsProgram(const int &processId, const QString &program)
{
    const QString expected = QFileInfo(program).canonicalFilePath();
    return !expected.isEmpty() && CheckIfProcessIdIsRunning(processId) &&
           ProcessesExecutable(processId) == expected;
}

bool TerminateProcessById(const int &processId)
{
    // A process cannot be given an exit code from outside on this platform: it ends killed.
    const ProcessesStatus status = ProcessesReadStatus(processId);
    if (!status.found || status.uid != getuid())
        return false;
    return kill(static_cast<pid_t>(processId), SIGKILL) == 0;
}

bool TerminateProcessById(const int &processId, const QString &expectedProgram)
{
    const QString program = QFileInfo(expectedProgram).canonicalFilePath();
    if (program.isEmpty() || ProcessesExecutable(processId) != program)
        return false;
    return TerminateProcessById(processId);
}

} // namespace Shared
