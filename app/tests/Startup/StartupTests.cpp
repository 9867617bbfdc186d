/*
 * Checks parts of program start and shut-down without running the program itself: the resolving of
 * default folders, the end of the monitors' work at the clean-up event, and the parsing of the
 * text in a single-instance lock. The folder and lock cases are tables fed to plain functions. The
 * clean-up test sends its events through qApp, so an application object must exist before the
 * tests run.
 */
#include "DefaultDirectories.h"
#include "FrameworkApplication.h"
#include "SingleInstanceGuard.h"

#include <Shared/Localization/LanguageChangeMonitor.h>
#include <Shared/Logging/LogMessageEvent.h>
#include <Shared/Logging/LogMessageMonitor.h>

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QSignalSpy>
#include <QWaitCondition>

#include <gtest/gtest.h>

namespace StartupTests {
namespace {

TEST(DefaultDirectories, RelativeEntriesAreTakenAgainstTheProgramFolderAndResourcesStay)
{
    // The entry "../lib/plugins" shows that joining is not enough: "/opt/suite/bin/../lib/plugins"
    // must also be cleaned, so that the dots take away "bin".
    const struct
    {
        const char *entry;
        const char *resolved;
    } rows[] = {
        {"plugins", "/opt/suite/bin/plugins"},
        {"../lib/plugins", "/opt/suite/lib/plugins"},
        {":/layouts", ":/layouts"},
        {"/srv/modules", "/srv/modules"},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(ResolveDirectoriesAgainst({row.entry}, "/opt/suite/bin"),
                  QStringList(row.resolved))
            << row.entry;
    }
}

TEST(DefaultDirectories, NoDefaultModuleFolderIsTheWorkingDirectory)
{
    // With /work/build as the working directory this is /work/nowhere. The folder need not exist,
    // as cleanPath only works on the text.
    const QString elsewhere = QDir::cleanPath(QDir::current().absoluteFilePath("../nowhere"));
    for (const QString &entry : ResolveDirectoriesAgainst(DefaultConfigDirectories, elsewhere)) {
        EXPECT_NE(QDir(entry).absolutePath(), QDir::current().absolutePath())
            << entry.toStdString();
        // The parent folder is compared, /work in the example, so an entry that climbs one level
        // with ".." still passes. An entry left relative fails.
        EXPECT_TRUE(entry.startsWith(QFileInfo(elsewhere).absolutePath())) << entry.toStdString();
    }
    // The loop cannot catch a "." entry: resolved against the other folder it differs from the
    // working directory and passes, so the raw list is searched.
    EXPECT_FALSE(DefaultConfigDirectories.contains("."));
}

// The monitors on the application object stop at the clean-up event the program posts at
// shut-down, the one its own event handling unloads the libraries at.
TEST(FrameworkCleanupEvent, TheApplicationsMonitorsStopAtIt)
{
    Shared::Logging::LogMessageMonitor logs(nullptr, true);
    Shared::Localization::LanguageChangeMonitor languages;
    QSignalSpy logged(&logs, &Shared::Logging::LogMessageMonitor::logMessageReceived);
    QSignalSpy retranslated(&languages,
                            &Shared::Localization::LanguageChangeMonitor::retranslateUi);

    QMutex mutex;
    QWaitCondition condition;
    bool released = false;
    {
        // The event holds pointers to the three locals above, so they are declared first and
        // outlive it. sendEvent delivers at once and takes no ownership.
        FrameworkCleanupEvent cleanup(&mutex, &condition, &released);
        QCoreApplication::sendEvent(qApp, &cleanup);
    }
    Shared::Logging::LogMessageEvent later(Shared::Logging::LogMessageContext(),
                                           Shared::Logging::WARNING, "later");
    QCoreApplication::sendEvent(qApp, &later);
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(qApp, &languageChange);
    EXPECT_EQ(logged.count(), 0);
    EXPECT_EQ(retranslated.count(), 0);
}

TEST(SingleInstanceGuard, ReadsTheHolderFromTheLockData)
{
    // Only the exact third field "closingdown" sets the flag. A process number that is no number
    // still gives a readable holder, with 0 as its id, so readable alone does not prove a usable
    // id. Without a separator nothing is taken over, not even the 4711.
    const struct
    {
        const char *data;
        bool readable;
        int processId;
        const char *program;
        bool closingDown;
    } rows[] = {
        {"4711|/opt/suite/bin/Ostrel", true, 4711, "/opt/suite/bin/Ostrel", false},
        {"4711|/opt/suite/bin/Ostrel|closingdown", true, 4711, "/opt/suite/bin/Ostrel", true},
        {"4711|/opt/suite/bin/Ostrel|other", true, 4711, "/opt/suite/bin/Ostrel", false},
        {"x|/opt/suite/bin/Ostrel", true, 0, "/opt/suite/bin/Ostrel", false},
        {"4711", false, 0, "", false},
        {"", false, 0, "", false},
    };
    for (const auto &row : rows) {
        const SingleInstanceHolder holder = ParseSingleInstanceData(row.data);
        EXPECT_EQ(holder.readable, row.readable) << row.data;
        EXPECT_EQ(holder.processId, row.processId) << row.data;
        EXPECT_EQ(holder.program, QString(row.program)) << row.data;
        EXPECT_EQ(holder.closingDown, row.closingDown) << row.data;
    }
}

} // namespace
} // namespace StartupTests
