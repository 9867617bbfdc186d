/*
 * Checks the process-wide wrappers around the core and the measurement logic, from first use to
 * unloading. Each scenario is a lambda registered under a name; it drives the Utilities functions,
 * compares the results with what a probe reads from the same mapped fake, and returns an exit
 * code. The parameterised test at the end runs in the parent, starts one child per scenario with
 * the matching library folder and judges it by that code. Within a scenario the order of the
 * checks matters, since loading and unloading cannot be repeated in one process.
 */
#include "LibTools/FakeLibraryProbe.h"

#include <Utilities/CoreLibrary.h>
#include <Utilities/MeasurementLogic/MeasurementLogicLibrary.h>

#include "Testing/ChildProcess.h"
#include "Testing/Helpers.h"
#include "Testing/LogCapture.h"

#include <QProcess>
#include <QTextStream>

#include <gtest/gtest.h>

// The process-wide loaders load a library once per process, so every case runs in a child
// process of its own that finds a fake library by name through LD_LIBRARY_PATH.

namespace LibToolsTests {
namespace {

// Collects the failed checks of a child; the child's exit code says whether all held.
class ChildChecks
{
public:
    // A failed check does not end the scenario, so one run reports all failures. Later lines must
    // therefore cope with an earlier check having failed.
    void expect(bool condition, const char *what)
    {
        if (!condition) {
            // Goes to standard output, which the parent collects and shows when the exit code is
            // not 0.
            QTextStream(stdout) << "failed: " << what << Qt::endl;
            m_failed = true;
        }
    }
    int exitCode() const { return m_failed ? 1 : 0; }

private:
    bool m_failed = false;
};

// Drops the type so that the result can be compared with the untyped address from the probe. It
// does not keep the object alive.
template<typename T> const void *Address(const std::shared_ptr<T> &object)
{
    return static_cast<const void *>(object.get());
}

// Follows the core through a whole life: waiting functions, loading by a getter, search paths,
// expired localization and unloading.
const Testing::ChildMainRegistration CoreFirstGetter("CoreLibraryFirstGetter", [](const QStringList
                                                                                      &) {
    ChildChecks checks;
    FakeLibraryProbe probe("fake-core", "Bramlet");
    // Checked first, because without the fixture the probe answers null for every object, which
    // would equal the address of a missing interface.
    checks.expect(probe.isValid(), "probe loads the fake core");
    // Functions waiting for the core run once it is loaded, before the loading call returns,
    // and may ask for the core themselves.
    QStringList called;
    // Makes a waiting function that asks for the core while it runs. If the core were not yet
    // available it would record "first without the core" instead of "first", and the comparisons
    // below would fail.
    const auto waiter = [&called, &probe](const QString &name) {
        return [&called, &probe, name] {
            const bool sees =
                Address(Utilities::GetAppDataRepositoryInterface()) == probe.object("data");
            called << name + (sees ? "" : " without the core");
        };
    };
    Utilities::CallWhenCoreLoaded(waiter("first"));
    Utilities::CallWhenCoreLoaded(waiter("second"));
    // Registering a function must not load the core by itself.
    checks.expect(called.isEmpty(), "nothing called before the core is loaded");

    // A getter before any search path loads and starts the core.
    checks.expect(Address(Utilities::GetAppConfigRepositoryInterface()) == probe.object("config"),
                  "configuration repository of the core");
    checks.expect(called == QStringList({"first", "second"}), "waiting functions called in order");
    checks.expect(probe.callCount("initializeLibrary") == 1, "core started once");
    Utilities::CallWhenCoreLoaded(waiter("loaded"));
    checks.expect(called == QStringList({"first", "second", "loaded"}),
                  "a function given to a loaded core is called at once, the others not again");
    checks.expect(probe.searchPaths().isEmpty(), "no search path yet");
    checks.expect(Address(Utilities::GetAppDataRepositoryInterface()) == probe.object("data"),
                  "data repository of the core");
    checks.expect(Address(Utilities::GetLocalizationInterface()) == probe.object("localization"),
                  "localization of the core");

    // Later paths are handed over one by one; a repeated one never reaches the core.
    checks.expect(Utilities::AddPluginSearchPath("first"), "first path accepted");
    // The wrapper itself must refuse the repetition: the fake would accept the path again and
    // record it twice.
    checks.expect(!Utilities::AddPluginSearchPath("first"), "repeated path refused");
    // The fake answers -1 for this name but records it all the same, which is why it appears in
    // the list below.
    checks.expect(!Utilities::AddPluginSearchPath("refused-path"), "path the core refuses");
    checks.expect(Utilities::AddPluginSearchPath("second"), "second path accepted");
    checks.expect(probe.searchPaths() == QStringList({"first", "refused-path", "second"}),
                  "core received each new path once");

    // The probe and the wrapper share one mapping of the library, so the setting takes effect on
    // the running core. The fake still reports success here; only the weak pointer is dead.
    probe.set("localizationExpired", 1);
    checks.expect(!Utilities::GetLocalizationInterface(), "expired localization gives null");

    // Unloading is final for the process. The probe keeps the fake mapped, so its counts can still
    // be read afterwards.
    Utilities::UnloadCoreLibrary();
    checks.expect(probe.callCount("uninitializeLibrary") == 1, "core stopped");
    Utilities::CallWhenCoreLoaded(waiter("unloaded"));
    // Still the three earlier calls: the function given after unloading is neither run at once nor
    // by the getters that follow.
    checks.expect(called.size() == 3, "no function called after unload");
    checks.expect(!Utilities::GetAppConfigRepositoryInterface(), "no configuration after unload");
    checks.expect(!Utilities::GetAppDataRepositoryInterface(), "no data after unload");
    checks.expect(!Utilities::AddPluginSearchPath("third"), "no new path after unload");
    checks.expect(probe.callCount("initializeLibrary") == 1, "core never loaded again");
    // The three entries are "first", "refused-path" and "second"; "third" never arrived.
    checks.expect(probe.searchPaths().size() == 3, "core untouched after unload");
    return checks.exitCode();
});

// Here a search path, not a getter, is the first use that loads the core.
const Testing::ChildMainRegistration CoreFirstPath("CoreLibraryFirstPath", [](const QStringList &) {
    ChildChecks checks;
    FakeLibraryProbe probe("fake-core", "Bramlet");
    int called = 0;
    Utilities::CallWhenCoreLoaded([&called] { ++called; });
    checks.expect(Utilities::AddPluginSearchPath("plugins"), "first path loads the core");
    checks.expect(called == 1, "waiting function called when the path loaded the core");
    checks.expect(probe.callCount("initializeLibrary") == 1, "core started");
    // The path that causes the loading must also be handed over, not just used up as the trigger.
    checks.expect(probe.searchPaths() == QStringList({"plugins"}), "core got the first path");
    return checks.exitCode();
});

// What a library loaded from a search path saw when its initialisation asked for the core.
QStringList ReentrantSeen;

// The fake takes a plain function pointer, which cannot carry captures, so the answers are
// collected in a global list.
void ReentrantAskForTheCore()
{
    ReentrantSeen << (Utilities::GetAppDataRepositoryInterface() ? "core" : "null");
}

const Testing::ChildMainRegistration
    CoreReentrant("CoreLibraryReentrantWhileStarting", [](const QStringList &) {
        ChildChecks checks;
        FakeLibraryProbe probe("fake-core", "Bramlet");
        // Must follow the probe's construction, whose reset clears the callback, and precede the
        // first path, which triggers it.
        probe.onSearchPath(&ReentrantAskForTheCore);
        int called = 0;
        Utilities::CallWhenCoreLoaded([&called] { ++called; });
        // The core starting with its first path loads a library that asks for the core: it is
        // not there yet, and asking must not wait for the start that asks.
        checks.expect(Utilities::AddPluginSearchPath("plugins"), "first path loads the core");
        // If the getter waited for the running start, this thread would block itself and the child
        // would end in the parent's timeout.
        checks.expect(ReentrantSeen == QStringList({"null"}), "no core while it starts");
        checks.expect(called == 1, "waiting function called once the core is there");
        checks.expect(Address(Utilities::GetAppDataRepositoryInterface()) == probe.object("data"),
                      "core there after its start");
        checks.expect(Utilities::AddPluginSearchPath("more"), "later path accepted");
        // The path "more" runs the callback a second time, now with the core in place, and adds
        // the second entry.
        checks.expect(ReentrantSeen == QStringList({"null", "core"}),
                      "a library of a later path sees the started core");
        return checks.exitCode();
    });

// A core with the wrong hash must stay unused, and the refusal must hold for later calls too.
const Testing::ChildMainRegistration CoreForeign("CoreLibraryForeignHash", [](const QStringList &) {
    ChildChecks checks;
    Testing::LogCapture capture;
    FakeLibraryProbe probe("fake-core-foreign-hash", "Bramlet");
    bool called = false;
    Utilities::CallWhenCoreLoaded([&called] { called = true; });
    checks.expect(!Utilities::AddPluginSearchPath("first"), "first path refused");
    checks.expect(capture.contains("header hash mismatch detected"), "mismatch logged");
    checks.expect(!Utilities::AddPluginSearchPath("second"), "later path refused");
    checks.expect(!Utilities::GetAppConfigRepositoryInterface(), "no configuration repository");
    checks.expect(!Utilities::GetLocalizationInterface(), "no localization");
    // Both counts stay at 0 because the hash is compared before anything else in the library is
    // started.
    checks.expect(probe.callCount("initializeLibrary") == 0, "foreign core never started");
    checks.expect(probe.callCount("addPluginSearchPath") == 0, "foreign core got no path");
    checks.expect(!called, "no waiting function called for a refused core");
    return checks.exitCode();
});

const Testing::ChildMainRegistration
    MeasurementLogic("MeasurementLogicLibrary", [](const QStringList &) {
        namespace MeasurementLogic = Utilities::MeasurementLogic;
        ChildChecks checks;
        FakeLibraryProbe probe("fake-measurement-logic", "Ambrisk");
        checks.expect(MeasurementLogic::AddPluginSearchPath("steps"),
                      "first path loads the library");
        checks.expect(!MeasurementLogic::AddPluginSearchPath("steps"), "repeated path refused");
        checks.expect(probe.searchPaths() == QStringList({"steps"}), "library got the path once");

        // Declared after the probe and so released before it: the deleter's code lies in the fake
        // library, which must still be mapped at that point.
        const auto context = MeasurementLogic::GetMeasurementLogicInterface("context");
        checks.expect(context != nullptr, "interface for a name");
        checks.expect(MeasurementLogic::GetMeasurementLogicInterface("context") == context,
                      "one interface per name");
        checks.expect(MeasurementLogic::GetMeasurementLogicInterface("other") != context,
                      "another name, another interface");
        checks.expect(!MeasurementLogic::GetMeasurementLogicInterface(""),
                      "no interface for no name");

        MeasurementLogic::UnloadMeasurementLogicLibrary();
        checks.expect(probe.callCount("uninitializeLibrary") == 1, "library stopped");
        // A name that was served before gets null as well, although the caller still holds its
        // interface.
        checks.expect(!MeasurementLogic::GetMeasurementLogicInterface("context"),
                      "null after unload");
        checks.expect(!MeasurementLogic::AddPluginSearchPath("more-steps"), "no path after unload");
        return checks.exitCode();
    });

// The parameter is the registered name of the child and the folder of the fake library it is to
// find.
class FrameworkLibraries : public ::testing::TestWithParam<std::pair<const char *, const char *>>
{};

TEST_P(FrameworkLibraries, LoadOncePerProcessAndHandOutTheirInterfaces)
{
    const auto [child, folder] = GetParam();
    QProcess process;
    // Starts from the parent's environment and replaces one variable. It must be set before the
    // child starts, since the dynamic linker reads it at program start.
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_LIBRARY_PATH", Testing::BuildPath(QStringLiteral("lib/test/") + folder));
    process.setProcessEnvironment(environment);
    // Merges standard error into standard output, so that readAll() below shows both in the
    // failure message.
    process.setProcessChannelMode(QProcess::MergedChannels);
    Testing::StartChild(process, child);
    // The exit code means nothing until the process has finished. The limit of 60 seconds turns a
    // deadlocked child into a failure.
    ASSERT_TRUE(process.waitForFinished(60000));
    // Checked apart from the exit code, which is not valid after a crash.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
}

// The first names must equal the registered ones. They also name the tests, where the dashes of
// the folder names would not be allowed.
INSTANTIATE_TEST_SUITE_P(
    Children, FrameworkLibraries,
    ::testing::Values(std::make_pair("CoreLibraryFirstGetter", "fake-core"),
                      std::make_pair("CoreLibraryFirstPath", "fake-core"),
                      std::make_pair("CoreLibraryReentrantWhileStarting", "fake-core"),
                      std::make_pair("CoreLibraryForeignHash", "fake-core-foreign-hash"),
                      std::make_pair("MeasurementLogicLibrary", "fake-measurement-logic")),
    [](const auto &info) { return std::string(info.param.first); });

} // namespace
} // namespace LibToolsTests
