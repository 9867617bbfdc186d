#include "DefaultDirectories.h"
#include "SingleInstanceGuard.h"

#include <QDir>

#include <gtest/gtest.h>

namespace StartupTests {
namespace {

TEST(DefaultDirectories, RelativeEntriesAreTakenAgainstTheProgramFolderAndResourcesStay)
{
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
    const QString elsewhere = QDir::cleanPath(QDir::current().absoluteFilePath("../nowhere"));
    for (const QString &entry : ResolveDirectoriesAgainst(DefaultConfigDirectories, elsewhere)) {
        EXPECT_NE(QDir(entry).absolutePath(), QDir::current().absolutePath()) << entry.toStdString();
        EXPECT_TRUE(entry.startsWith(QFileInfo(elsewhere).absolutePath())) << entry.toStdString();
    }
    EXPECT_FALSE(DefaultConfigDirectories.contains("."));
}

TEST(SingleInstanceGuard, ReadsTheHolderFromTheLockData)
{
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
