/*
 * Checks helpers that look up standard directories and that test or end processes by id. The
 * process tests start an idle child that reports when it is up and then lives until its input
 * closes or it is terminated. That gives them a known running id whose end they control.
 */
#include <Shared/Helpers/Helpers.h>
#include <Testing/ChildProcess.h>
#include <Testing/Helpers.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <future>
#include <limits>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

// Runs until its standard input closes.
const Testing::ChildMainRegistration ProcessesIdleChild("ProcessesIdle", [](const QStringList &) {
    // Output to a pipe is buffered, so without the flush the parent would wait in vain for this
    // line.
    std::printf("ready\n");
    std::fflush(stdout);
    QFile input;
    input.open(stdin, QIODevice::ReadOnly);
    // Blocks until the parent closes its end of the pipe, or until a signal ends the process.
    input.readAll();
    return 0;
});

// Returns true once the child has written its line, hence is past its start-up; gives up after 20
// seconds.
bool StartIdleChild(QProcess &process)
{
    Testing::StartChild(process, "ProcessesIdle");
    return Testing::WaitUntil([&] { return process.canReadLine(); }, 20000);
}

} // namespace

TEST(Directories, StandardLocationsComeFromQt)
{
    EXPECT_EQ(Shared::GetConfigurationDirectory(),
              QDir(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)));
    EXPECT_EQ(Shared::GetDataDirectory(),
              QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    EXPECT_EQ(Shared::GetDocumentsDirectory(),
              QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    EXPECT_EQ(Shared::GetStandardLocationForType(QStandardPaths::TempLocation),
              QStandardPaths::standardLocations(QStandardPaths::TempLocation).first());

    // Whether this directory exists depends on the machine, so the expected value follows the same
    // choice: the shared directory if there is one, else the user's documents.
    const QFileInfo shared(QStringLiteral("/srv/public-documents"));
    EXPECT_EQ(Shared::GetPublicDocumentsDirectory(),
              shared.isDir() ? QDir(shared.absoluteFilePath()) : Shared::GetDocumentsDirectory());
}

TEST(Processes, OnlyRunningProcessesCount)
{
    EXPECT_TRUE(Shared::CheckIfProcessIdIsRunning(int(QCoreApplication::applicationPid())));
    for (const int id : {0, -1, std::numeric_limits<int>::max()})
        EXPECT_FALSE(Shared::CheckIfProcessIdIsRunning(id)) << id;

    // A thread of this process has an entry in /proc of its own, but is no process.
    std::promise<int> started;
    // Holds the thread alive during the check. If it had ended before, its id would be unused and
    // the test would prove nothing.
    std::promise<void> release;
    std::thread thread([&] {
        started.set_value(int(syscall(SYS_gettid)));
        release.get_future().wait();
    });
    EXPECT_FALSE(Shared::CheckIfProcessIdIsRunning(started.get_future().get()));
    release.set_value();
    thread.join();

    QProcess child;
    ASSERT_TRUE(StartIdleChild(child));
    // The id is saved because QProcess reports 0 once the child has finished. Waiting for the end
    // also reaps the child, so no zombie keeps the id in use.
    const int id = int(child.processId());
    EXPECT_TRUE(Shared::CheckIfProcessIdIsRunning(id));
    child.closeWriteChannel();
    ASSERT_TRUE(child.waitForFinished(20000));
    EXPECT_FALSE(Shared::CheckIfProcessIdIsRunning(id));
}

TEST(Processes, TerminationOnlyHitsTheExpectedProgram)
{
    // To the kill() system call, 0 and -1 stand for whole groups of processes, so they must be
    // refused as ids.
    for (const int id : {0, -1})
        EXPECT_FALSE(Shared::TerminateProcessById(id)) << id;

    QProcess child;
    ASSERT_TRUE(StartIdleChild(child));
    const int id = int(child.processId());
    EXPECT_FALSE(Shared::TerminateProcessById(id, QStringLiteral("/bin/sh")));
    // An empty expected path is refused too, rather than taken to match any program.
    EXPECT_FALSE(Shared::TerminateProcessById(id, QString()));
    // The child is still running, so the refused calls did not end it.
    EXPECT_TRUE(Shared::CheckIfProcessIdIsRunning(id));

    EXPECT_TRUE(Shared::TerminateProcessById(id, QCoreApplication::applicationFilePath()));
    ASSERT_TRUE(child.waitForFinished(20000));
    // Qt reports a death by signal as CrashExit; a child that returned because its input closed
    // would give NormalExit.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    EXPECT_FALSE(Shared::TerminateProcessById(id));
}
