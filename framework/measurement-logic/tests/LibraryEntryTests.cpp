/*
 * Runs the built library the way a host does, by resolving its exports at run time, and checks
 * their answers across one life cycle. The test starts a child process whose main function loads
 * the library, makes the calls in a fixed order and returns the number of failed checks as exit
 * code. The order matters, since later checks build on the state that earlier calls left: calls
 * before the start, the start, contexts, plug-in paths, the stop and a second start. The parent
 * turns a non-zero exit code into a test failure and shows the child's output.
 */
#include "AmbriskTestSupport.h"

#include <Ambrisk/MeasurementLogic/InterfaceHash.h>
#include <Ambrisk/MeasurementLogic/MeasurementLogicInterface.h>

#include <Shared/VersionInformation/IdentifierMapping.h>

#include <Utilities/CoreLibrary.h>

#include "Testing/ChildProcess.h"
#include "Testing/Helpers.h"
#include "Testing/LogCapture.h"
#include "Testing/VersionText.h"

#include <QLibrary>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using Ambrisk::MeasurementLogic::MeasurementLogicInterfacePtr;

// The exports as a host resolves them.
struct LibraryEntryExports
{
    // resolve() loads the library when needed and returns null for a missing symbol. The casts are
    // not checked against the library, so these signatures have to match the exported functions
    // exactly; a mismatch would still compile and misbehave at the call.
    explicit LibraryEntryExports(QLibrary &library)
        : initializeLibrary(reinterpret_cast<int (*)()>(library.resolve("initializeLibrary")))
        , uninitializeLibrary(reinterpret_cast<int (*)()>(library.resolve("uninitializeLibrary")))
        , addPluginSearchPath(
              reinterpret_cast<int (*)(const QString &)>(library.resolve("addPluginSearchPath")))
        , getLibraryHash(reinterpret_cast<bool (*)(QString *)>(library.resolve("getLibraryHash")))
        , getVersionInformation(
              reinterpret_cast<bool (*)(const int *, QString *, QString *, int *)>(
                  library.resolve("getVersionInformation")))
        , getMeasurementLogicInterface(
              reinterpret_cast<bool (*)(const QString &, MeasurementLogicInterfacePtr *)>(
                  library.resolve("getMeasurementLogicInterface")))
    {}

    // Has to hold before a member is called, since an unresolved export is a null function
    // pointer.
    bool complete() const
    {
        return initializeLibrary && uninitializeLibrary && addPluginSearchPath && getLibraryHash &&
               getVersionInformation && getMeasurementLogicInterface;
    }

    // Hands back the pointer the export filled in, or null when it left it untouched; ok receives
    // the export's own return value, so a caller can check both.
    MeasurementLogicInterfacePtr get(const QString &name, bool *ok = nullptr) const
    {
        MeasurementLogicInterfacePtr measurementLogic;
        const bool found = getMeasurementLogicInterface(name, &measurementLogic);
        if (ok)
            *ok = found;
        return measurementLogic;
    }

    int (*initializeLibrary)();
    int (*uninitializeLibrary)();
    int (*addPluginSearchPath)(const QString &);
    bool (*getLibraryHash)(QString *);
    bool (*getVersionInformation)(const int *, QString *, QString *, int *);
    bool (*getMeasurementLogicInterface)(const QString &, MeasurementLogicInterfacePtr *);
};

// Every failed check is told on standard output; the failures are the exit code.
class LibraryEntryChecks
{
public:
    // A failed check does not end the run; it is counted and printed. The flush gets the line out
    // at once, so it is not lost in the buffer if a later call crashes the process.
    void operator()(bool passed, const char *check)
    {
        if (passed)
            return;
        ++m_failures;
        std::printf("failed: %s\n", check);
        std::fflush(stdout);
    }
    int failures() const { return m_failures; }

private:
    int m_failures = 0;
};

QVariant LibraryEntryValue(const QStringList &elements)
{
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    return Testing::ReadAttribute(repository, repository->getPathFromPathElements(elements));
}

// A fresh process, so that the library starts from its state at load. The loaded library keeps
// state of its own, apart from the measurement logic compiled into the test program: the checks
// reach it only through its exports and interfaces.
const Testing::ChildMainRegistration
    libraryEntryHost("MeasurementLogicLibraryHost", [](const QStringList &) {
        // Also searched further down for the message about an incompatible context type, so it has
        // to live through the whole run.
        Testing::LogCapture quiet;
        LibraryEntryChecks check;
        QLibrary library(Testing::BuildPath(QStringLiteral("lib/libAmbrisk.so")));
        const LibraryEntryExports exports(library);
        // 100 marks a failed set-up. It lies above the number of checks below, so it can't be
        // mistaken for a count of failures.
        if (!library.load() || !exports.complete() || !Utilities::GetAppConfigRepositoryInterface())
            return 100;

        QString hash;
        check(!exports.getLibraryHash(nullptr), "hash without pointer");
        check(exports.getLibraryHash(&hash) &&
                  hash == QLatin1String(Ambrisk::MeasurementLogic::InterfaceHash),
              "hash");
        // Starts at a value no count can have, so an export that returns true without writing is
        // noticed.
        int count = -1;
        check(!exports.getVersionInformation(nullptr, nullptr, nullptr, nullptr),
              "version information without pointers");
        check(exports.getVersionInformation(nullptr, nullptr, nullptr, &count) &&
                  count == Shared::VersionInformation::IdentifierMapping().getIdentifiers().size(),
              "version identifier count");
        // The identifier is passed by address because a null pointer means that none is asked for;
        // single output pointers may be null as well.
        const int company = Shared::VersionInformation::CompanyName;
        QString value;
        QString identifier;
        check(exports.getVersionInformation(&company, &value, &identifier, nullptr) &&
                  value == QLatin1String("Cable Test Suite") &&
                  identifier == QLatin1String("CompanyName"),
              "version value");
        // The version text is the build's, made like every library's.
        const QString text = Testing::BuildPath(
            QStringLiteral("framework/measurement-logic/AmbriskPartsVersion/MeasurementLogic.vft"));
        check(Testing::VersionTextFaults(text).isEmpty(),
              qPrintable(Testing::VersionTextFaults(text).join(QLatin1String("; "))));
        const int comments = Shared::VersionInformation::Comments;
        check(exports.getVersionInformation(&comments, &value, nullptr, nullptr) &&
                  value ==
                      QSettings(text, QSettings::IniFormat).value("Version/Comments").toString(),
              "the build's time in Comments");

        // get() overwrites found before the right side of && reads it, so both a null context and
        // a false return are required.
        bool found = true;
        check(!exports.get(QStringLiteral("main"), &found) && !found, "context before start");
        // 0 reports a change of state and 1 that there was nothing to do: stopping before the
        // start and starting twice both give 1.
        check(exports.uninitializeLibrary() == 1, "stop before start");
        check(exports.initializeLibrary() == 0, "first start");
        check(exports.initializeLibrary() == 1, "second start");
        check(QFileInfo(LibraryEntryValue(
                            {"measurement_logic", "modules", "Ambrisk", "version", "ModulePath"})
                            .toString())
                      .canonicalFilePath() == QFileInfo(library.fileName()).canonicalFilePath(),
              "own version record");
        check(!exports.get(QString(), &found) && !found, "context without name");

        auto first = exports.get(QStringLiteral("main"));
        auto again = exports.get(QStringLiteral("main"));
        const auto other = exports.get(QStringLiteral("other"));
        check(first && first == again, "same context for the same name");
        check(other && other != first &&
                  other->getContextPath() == QLatin1String("measurement_logic.contexts.other"),
              "own context for another name");
        check(first &&
                  LibraryEntryValue({"measurement_logic", "contexts", "main", "execution_contexts"})
                          .value<Ambrisk::ExecutionContexts::Interfaces::
                                     ExecutionContextRepositoryInterfacePtr>() ==
                      first->getExecutionContextRepository(),
              "published execution-context repository");
        // Both handles share one context, so both are released before its entry is expected to be
        // gone.
        first.reset();
        again.reset();
        check(!LibraryEntryValue({"measurement_logic", "contexts", "main"}).isValid(),
              "released context unlisted");
        check(exports.get(QStringLiteral("main")) != nullptr, "new context after the release");

        const auto repository = Utilities::GetAppConfigRepositoryInterface();
        // Puts a number where a context is expected; the lookup has to refuse it with null and a
        // log message.
        Testing::CreateAttribute(repository, QStringLiteral("measurement_logic.contexts.wrong"), 5);
        check(!exports.get(QStringLiteral("wrong")) &&
                  quiet.contains("getCoreInterface() found an incompatible data type. "
                                 "path=measurement_logic.contexts.wrong"),
              "context of another type");

        QTemporaryDir empty;
        // -2 answers an empty path and one already added; a folder without plug-ins is still
        // accepted with 0.
        check(exports.addPluginSearchPath(QString()) == -2, "empty search path");
        check(exports.addPluginSearchPath(QStringLiteral(AMBRISK_TEST_PLUGIN_DIR)) == 0,
              "plug-in search path");
        check(exports.addPluginSearchPath(QStringLiteral(AMBRISK_TEST_PLUGIN_DIR)) == -2,
              "repeated search path");
        check(exports.addPluginSearchPath(empty.path()) == 0, "search path without plug-ins");
        // other was fetched before the search path was added, so this shows that new step types
        // reach a context that already exists.
        check(other && other->getStepTypeRepository()->getStepTypeNames().contains(
                           QStringLiteral("StepTypePluginFixture.echo")),
              "plug-in step types registered");
        check(LibraryEntryValue({"measurement_logic", "modules", "StepTypePluginFixture", "version",
                                 "CompanyName"})
                      .toString() == QLatin1String("Test Company"),
              "plug-in version record");

        // The stop succeeds although other still holds a context; after it, main can't be fetched.
        check(exports.uninitializeLibrary() == 0, "stop");
        check(!exports.get(QStringLiteral("main"), &found) && !found, "context after the stop");
        check(exports.initializeLibrary() == 0, "start after a stop");
        return check.failures();
    });

} // namespace

TEST(MeasurementLogicLibrary, HostStartsUsesAndStopsItThroughItsExports)
{
    QProcess child;
    Testing::StartChild(child, "MeasurementLogicLibraryHost", {});
    // Waits up to 60 seconds. The exit status is checked apart from the code, because the exit
    // code means nothing after a crash.
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
}
