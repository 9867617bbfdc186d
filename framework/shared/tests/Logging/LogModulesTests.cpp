// Two modules of one process, each with its own copy of the logging code: Quenby (through
// this test) and the test-only library LogProbe.
#include "Probe/LogProbe.h"

#include <Shared/Logging/Log.h>
#include <Shared/Logging/LogHandler.h>
#include <Testing/ChildProcess.h>
#include <Testing/LogCapture.h>

#include <gtest/gtest.h>

#include <QProcess>

#include <cstdio>

using namespace Shared::Logging;

TEST(LogModules, EachModuleHasItsOwnHandlerCode)
{
    // A static member has one address per copy of the class, so two different addresses show that
    // the process really holds two copies of LogHandler. With a single copy, the tests below would
    // pass without crossing any module boundary.
    EXPECT_NE(logProbeHandlerMetaObject(),
              static_cast<const void *>(&LogHandler::staticMetaObject));
}

TEST(LogModules, LevelSetThroughOneModuleActsOnTheOthersMessages)
{
    Testing::LogCapture capture;
    // Debug is still off here. Dropping this message first shows that the later one appears only
    // because of the level set in between.
    logProbeLog(DEBUG, "probe debug hidden");
    EXPECT_TRUE(capture.messages().isEmpty());

    logProbeSetLevel(DEBUG);
    logProbeLog(DEBUG, "probe debug shown");
    MODULE_LOG().debug() << "own debug shown";
    // Now the other direction: this module's copy raises the level again and the probe has to
    // obey. Of the four messages sent, the second and third get through.
    LogHandler::SetLogLevel(LOG);
    logProbeLog(DEBUG, "probe debug hidden again");

    const QStringList lines = capture.lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "[LOGPROBE DEBUG] probe debug shown");
    EXPECT_EQ(lines[1], "[" + QString(MODULE_NAME).toUpper() + " DEBUG] own debug shown");
}

TEST(LogModules, SinkRegisteredThroughOneModuleReceivesTheOthersMessages)
{
    ASSERT_EQ(logProbeRegisterCountingSink(), 1);
    // The sink stays registered and its counter only rises, so the test compares the difference
    // rather than the total.
    const int before = logProbeSinkCount();
    MODULE_LOG().log() << "from quenby side";
    MODULE_LOG().warning() << "again";
    EXPECT_EQ(logProbeSinkCount() - before, 2);

    Testing::LogCapture capture; // registered through this module's copy
    logProbeLog(WARNING, "from the probe");
    ASSERT_EQ(capture.messages().size(), 1);
    EXPECT_EQ(capture.messages()[0].context.module, "LogProbe");
}

// The first identification of a process stays, so the case runs in a process of its own.
static Testing::ChildMainRegistration
    LogModulesTestsIdentificationChild("log-modules-identification", [](const QStringList &) {
        // The order matters: the probe names the process first, so "Later" must have no effect
        // although it comes from the other copy.
        logProbeSetIdentification("Ostrel");
        LogHandler::SetLogIdentification("Later");
        Testing::LogCapture capture;
        LogMessageContainer(LogMessageContext(), LOG) << "no module";
        for (const QString &line : capture.lines())
            std::fprintf(stdout, "%s\n", qPrintable(line));
        // Standard output to a pipe is buffered, so the line is pushed out for the waiting parent.
        std::fflush(stdout);
        return 0;
    });

TEST(LogModules, IdentificationIsSharedAndTheFirstStays)
{
    QProcess child;
    Testing::StartChild(child, "log-modules-identification");
    EXPECT_EQ(Testing::ReadChildLine(child), "[OSTREL LOG] no module");
    EXPECT_TRUE(Testing::WaitForChildEnd(child));
}
