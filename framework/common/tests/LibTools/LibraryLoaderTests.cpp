/*
 * Drives LibraryLoader directly, in the test process itself, against the fake libraries: starting
 * and stopping, refusals, search paths, version information and file lookup. Tests that count
 * calls create a probe before the loader, which clears what earlier tests left in the fake, then
 * act through the loader and read the effect through the probe. The probe outlives the loader in
 * each of them, so counts remain readable after a stop.
 */
#include "LibTools/FakeLibraryProbe.h"

#include <Shared/LibTools/LibraryLoader.h>

#include <Ambrisk/MeasurementLogic/InterfaceHash.h>
#include <Bramlet/Core/InterfaceHash.h>

#include "Testing/Helpers.h"
#include "Testing/LogCapture.h"

#include <gtest/gtest.h>

namespace LibToolsTests {
namespace {

using Shared::LibTools::LibraryLoader;

// The same constant the fake core reports, so a loader given it accepts that library.
const QString CoreHash = QString::fromLatin1(Bramlet::Core::InterfaceHash);

TEST(LibraryLoader, StartsMatchingLibraryOnceAndStopsIt)
{
    FakeLibraryProbe probe("fake-core", "Bramlet");
    ASSERT_TRUE(probe.isValid());
    // The base has neither the "lib" prefix nor a suffix. With version 1 it leads to
    // libBramlet.so.1, while the probe opens libBramlet.so.
    LibraryLoader loader(FakeLibraryProbe::LibraryBase("fake-core", "Bramlet"), 1, CoreHash);
    EXPECT_FALSE(loader.isLibraryLoaded());

    ASSERT_TRUE(loader.initializeLibrary(1));
    EXPECT_TRUE(loader.isLibraryLoaded());
    EXPECT_EQ(probe.callCount("initializeLibrary"), 1);
    EXPECT_EQ(loader.getInterfaceHash(), CoreHash);

    // A started library is not started again.
    EXPECT_FALSE(loader.initializeLibrary(1));
    EXPECT_EQ(probe.callCount("initializeLibrary"), 1);

    EXPECT_TRUE(loader.uninitializeLibrary());
    EXPECT_FALSE(loader.isLibraryLoaded());
    EXPECT_EQ(probe.callCount("uninitializeLibrary"), 1);

    // After stopping it can be loaded and started again.
    EXPECT_TRUE(loader.initializeLibrary(1));
    // The count goes on from 1 to 2, because the probe kept the fake and its state mapped between
    // the two starts.
    EXPECT_EQ(probe.callCount("initializeLibrary"), 2);
    loader.uninitializeLibrary();
}

TEST(LibraryLoader, RefusesLibrariesThatCannotBeUsed)
{
    // One library setup with the expected outcome. The call counts are those before the final stop
    // at the end of the loop.
    struct Case
    {
        const char *name;
        QString folder;
        QString libraryName;
        QString hash;
        int initializeResult;
        bool accepted;
        int initializeCalls;
        int uninitializeCalls;
    };
    const QString foreign = QStringLiteral("fake-core-foreign-hash");
    // A result of 1 still counts as success. After -1 the loader stops the library again, hence
    // one start and one stop. The hash cases expect neither.
    const QList<Case> cases{
        {"initialize reports already started", "fake-core", "Bramlet", CoreHash, 1, true, 1, 0},
        {"initialize fails", "fake-core", "Bramlet", CoreHash, -1, false, 1, 1},
        // The hash is checked before the library is started: a foreign library never runs.
        {"hash differs in letter case", foreign, "Bramlet", CoreHash, 0, false, 0, 0},
        {"hash of another library", "fake-core", "Bramlet",
         QString::fromLatin1(Ambrisk::MeasurementLogic::InterfaceHash), 0, false, 0, 0},
        {"empty hash", "fake-core", "Bramlet", QString(), 0, false, 0, 0},
    };
    Testing::LogCapture capture;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new probe for each case resets the fake, so the expected counts start from 0 every
        // time.
        FakeLibraryProbe probe(c.folder, c.libraryName);
        ASSERT_TRUE(probe.isValid());
        // Has to come after the probe's construction, whose reset puts the result back to 0, and
        // before the loader starts the library.
        probe.set("initializeResult", c.initializeResult);
        LibraryLoader loader(FakeLibraryProbe::LibraryBase(c.folder, c.libraryName), 1, c.hash);
        EXPECT_EQ(loader.initializeLibrary(1), c.accepted);
        EXPECT_EQ(loader.isLibraryLoaded(), c.accepted);
        EXPECT_EQ(probe.callCount("initializeLibrary"), c.initializeCalls);
        // Read before the stop below, which would add a call in the accepted case.
        EXPECT_EQ(probe.callCount("uninitializeLibrary"), c.uninitializeCalls);
        loader.uninitializeLibrary();
    }
}

TEST(LibraryLoader, LogsForeignHashWithBothHashesAndFile)
{
    Testing::LogCapture capture;
    // No probe is needed, as the fake's hash is fixed at build time and no counts are read.
    LibraryLoader loader(FakeLibraryProbe::LibraryBase("fake-core-foreign-hash", "Bramlet"), 1,
                         CoreHash);
    EXPECT_FALSE(loader.initializeLibrary(1));
    // Must end the test on failure, because constFirst() needs a list that is not empty.
    ASSERT_EQ(capture.messages().size(), 1);
    const auto message = capture.messages().constFirst();
    EXPECT_EQ(message.level, Shared::Logging::LogMessageType::CRITICAL);
    EXPECT_EQ(message.text,
              "initializeLibraryInternal() header hash mismatch detected, received: " +
                  CoreHash.toUpper() + " expected: " + CoreHash +
                  " file=" + Testing::BuildPath("lib/test/fake-core-foreign-hash/libBramlet.so.1"));
}

TEST(LibraryLoader, MissingLibraryOrNameLoadsNothing)
{
    // Three ways to find nothing: no name, a bare name left to the system search, and a full path
    // in an existing folder without such a file.
    for (const QString &name : {QString(), QStringLiteral("NoSuchFrameworkLibrary"),
                                FakeLibraryProbe::LibraryBase("fake-core", "NoSuchLibrary")}) {
        SCOPED_TRACE(name.toStdString());
        Testing::LogCapture capture;
        LibraryLoader loader(name, 1, CoreHash);
        EXPECT_FALSE(loader.initializeLibrary(1));
        EXPECT_FALSE(loader.isLoaded());
        // A library that is not there is no error worth a message, unlike one with the wrong hash.
        EXPECT_TRUE(capture.messages().isEmpty());
    }
}

// The exports for starting, stopping and search paths are optional. Without them the loader still
// starts and stops, but it cannot hand over a path and says so.
TEST(LibraryLoader, LibraryWithOnlyHashAndVersionExportsStartsWithoutSearchPaths)
{
    FakeLibraryProbe probe("fake-minimal", "FakeMinimal");
    ASSERT_TRUE(probe.isValid());
    LibraryLoader loader(FakeLibraryProbe::LibraryBase("fake-minimal", "FakeMinimal"), 1, CoreHash);
    ASSERT_TRUE(loader.initializeLibrary(1));
    EXPECT_FALSE(loader.addPluginSearchPath(QStringLiteral("plugins")));
    EXPECT_TRUE(loader.uninitializeLibrary());
    EXPECT_FALSE(loader.isLibraryLoaded());
}

TEST(LibraryLoader, ForwardsSearchPathsAndReportsWhetherTheLibraryTookThem)
{
    FakeLibraryProbe probe("fake-core", "Bramlet");
    LibraryLoader loader(FakeLibraryProbe::LibraryBase("fake-core", "Bramlet"), 1, CoreHash);
    // A path given too early is dropped, not queued: it is absent from the list checked below.
    EXPECT_FALSE(loader.addPluginSearchPath(QStringLiteral("before-loading")));
    ASSERT_TRUE(loader.initializeLibrary(1));

    EXPECT_FALSE(loader.addPluginSearchPath(QString()));
    // The empty path is stopped in the loader; the fake would have counted the call.
    EXPECT_EQ(probe.callCount("addPluginSearchPath"), 0);
    EXPECT_TRUE(loader.addPluginSearchPath(QStringLiteral("plugins")));
    EXPECT_FALSE(loader.addPluginSearchPath(QStringLiteral("refused-plugins")));
    EXPECT_EQ(probe.searchPaths(),
              (QStringList{QStringLiteral("plugins"), QStringLiteral("refused-plugins")}));

    loader.uninitializeLibrary();
    EXPECT_FALSE(loader.addPluginSearchPath(QStringLiteral("after-unloading")));
    // The two calls are "plugins" and "refused-plugins"; nothing reaches the library after the
    // stop.
    EXPECT_EQ(probe.callCount("addPluginSearchPath"), 2);
}

TEST(LibraryLoader, ReadsVersionInformationOfLoadedLibraryOnly)
{
    FakeLibraryProbe probe("fake-core", "Bramlet");
    LibraryLoader loader(FakeLibraryProbe::LibraryBase("fake-core", "Bramlet"), 1, CoreHash);
    EXPECT_TRUE(loader.getLibraryVersionInformation().isEmpty());
    EXPECT_EQ(loader.getLibraryVersionInformationByIdentifier(0), QString());
    // Shows that asking for version information does not load or query the library behind the
    // caller's back.
    EXPECT_EQ(probe.callCount("getVersionInformation"), 0);

    ASSERT_TRUE(loader.initializeLibrary(1));
    const QMap<QString, QString> expected{{"CompanyName", "Fixture Works"},
                                          {"ProductVersion", "1.2.3"}};
    EXPECT_EQ(loader.getLibraryVersionInformation(), expected);
    // Index 1 is the ProductVersion row. Index 7 lies beyond the two entries and gives an empty
    // string.
    EXPECT_EQ(loader.getLibraryVersionInformationByIdentifier(1), QStringLiteral("1.2.3"));
    EXPECT_EQ(loader.getLibraryVersionInformationByIdentifier(7), QString());

    // The loader has to ask the library for the count each time; a remembered count of 2 would
    // fail here.
    probe.set("versionCount", 0);
    EXPECT_TRUE(loader.getLibraryVersionInformation().isEmpty());
    loader.uninitializeLibrary();
}

// Only the file name is worked out here; no library is started. A name found beside Quenby becomes
// a full path, and one that is not found stays as given for the system search.
TEST(LibraryLoader, FindsNamedLibraryBesideQuenbyBeforeTheSystemSearch)
{
    // The build tree keeps the framework libraries beside Quenby under their plain file name.
    EXPECT_EQ(LibraryLoader(QStringLiteral("Quenby")).fileName(),
              Testing::BuildPath("lib/libQuenby.so"));
    EXPECT_EQ(LibraryLoader(QStringLiteral("NoSuchFrameworkLibrary")).fileName(),
              QStringLiteral("NoSuchFrameworkLibrary"));
}

} // namespace
} // namespace LibToolsTests
