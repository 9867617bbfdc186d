/*
 * Tests the plug-in's exported register and unregister functions and the step types they provide,
 * using a real step-type repository. Two scenarios are bodies of child processes, registered under
 * a name by static objects; the tests at the end start them by that name, so each scenario begins
 * with fresh process-wide registration state. The last test stays in the test process and compares
 * what each identifier creates with a table. All scenarios take the expected identifiers from the
 * same rows, so a changed alias is entered there first.
 */
#include "FennickTestSupport.h"

#include <Ambrisk/MeasurementLogic/InterfaceHash.h>
#include <Ambrisk/StepTypes/Interfaces/StepExecutionContainer.h>
#include <Ambrisk/StepTypes/StepTypePluginFunctions.h>

#include "Testing/ChildProcess.h"
#include "Testing/Helpers.h"
#include "Testing/LogCapture.h"
#include "Testing/VersionText.h"

#include <QJsonObject>
#include <QLibrary>
#include <QSettings>

namespace FennickTesting {
namespace {

using Ambrisk::StepTypes::RegisterStepTypesFunction;
using Ambrisk::StepTypes::UnregisterStepTypesFunction;
using Ambrisk::StepTypes::VersionInformationList;
using Ambrisk::StepTypes::Interfaces::StepTypeRepositoryInterface;

// The hash this test was built with, which the register function must accept as matching its own.
QString PluginTestsHash()
{
    return QString::fromLatin1(Ambrisk::MeasurementLogic::InterfaceHash);
}

// The identifiers of the plug-in, each row one step type: its main name first.
const QList<QStringList> PluginTestsIdentifierRows = {
    {"fennick.call", "fennick.callsubsequence"},
    {"fennick.comparevar", "fennick.compare"},
    {"fennick.dummy"},
    {"fennick.map"},
    {"fennick.parallel", "fennick.parallelsubsequences", "fennick.fork"},
    {"fennick.repeat"},
    {"fennick.setvar", "fennick.set"},
    {"fennick.switch"},
    {"fennick.wait"},
    {"fennick.gui.wait"},
};

// Flattens the rows to 2+2+1+1+3+1+2+1+1+1 = 15 names. The children expect this number as a
// literal, so a new alias needs its row and those counts changed together.
QStringList PluginTestsIdentifiers()
{
    QStringList identifiers;
    for (const QStringList &row : PluginTestsIdentifierRows)
        identifiers += row;
    return identifiers;
}

// The exports of a step-type module, resolved from its file.
struct PluginTestsExports
{
    explicit PluginTestsExports(const QString &file) : library(file)
    {
        // The result of the load is not examined here: when it fails, the symbols resolve to null
        // and isValid() is false.
        library.load();
        registerStepTypes =
            reinterpret_cast<RegisterStepTypesFunction>(library.resolve("registerStepTypes"));
        unregisterStepTypes =
            reinterpret_cast<UnregisterStepTypesFunction>(library.resolve("unregisterStepTypes"));
    }
    bool isValid() const { return registerStepTypes && unregisterStepTypes; }

    // Destroying a QLibrary does not unload its module, so code that the process still refers to
    // stays mapped after this object is gone.
    QLibrary library;
    RegisterStepTypesFunction registerStepTypes = nullptr;
    UnregisterStepTypesFunction unregisterStepTypes = nullptr;
};

// True at the first name found, false for an empty list. Its negation proves that none of the
// names is registered, which a negated PluginTestsKnowsAll would not: with 14 of 15 names left,
// both negations differ.
bool PluginTestsKnowsAny(StepTypeRepositoryInterface *repository, const QStringList &names)
{
    const QStringList known = repository->getStepTypeNames();
    for (const QString &name : names) {
        if (known.contains(name))
            return true;
    }
    return false;
}

// True only when no name is missing, so it also holds for an empty list.
bool PluginTestsKnowsAll(StepTypeRepositoryInterface *repository, const QStringList &names)
{
    const QStringList known = repository->getStepTypeNames();
    for (const QString &name : names) {
        if (!known.contains(name))
            return false;
    }
    return true;
}

// Fennick's exports on the process's repository, in a process where nothing registered before.
const Testing::ChildMainRegistration
    PluginTestsExportsChild("FennickExports", [](const QStringList &) {
        ChildChecks checks;
        // Capturing starts before the first call into the plug-in, so that the messages of the
        // refused calls below are among the lines.
        Testing::LogCapture capture;
        PluginTestsExports fennick(FennickFile());
        checks.expect(fennick.isValid(), "both exports resolve");
        // The measurement logic as a host loads it, with nothing registered before.
        const auto logic = MeasurementLogic(QStringLiteral("plugin_tests"));
        checks.expect(logic != nullptr, "the measurement logic loads");
        // The rest calls through the resolved pointers and the repository. The checks above have
        // already recorded what is missing, so the exit code carries the failure.
        if (!fennick.isValid() || !logic)
            return checks.exitCode();
        auto *repository = logic->getStepTypeRepository().get();
        const QStringList names = PluginTestsIdentifiers();

        // One list serves all calls of this child, so its size shows which of them added a record.
        VersionInformationList versions;
        checks.expect(
            fennick.registerStepTypes(&versions, repository, QString(64, QLatin1Char('0'))) == 0,
            "a foreign interface hash registers nothing");
        // Counting the matching lines, not just finding one, also catches a message that is logged
        // twice.
        checks.expect(capture.lines()
                              .filter("Failed to load 'Fennick' due to mismatching interface hash")
                              .size() == 1,
                      "the hash mismatch is logged as one line");
        // The hash matches this time, so that the missing repository is the only reason left for
        // refusing.
        checks.expect(fennick.registerStepTypes(&versions, nullptr, PluginTestsHash()) == 0,
                      "no repository registers nothing");
        checks.expect(
            capture.contains("Failed to load 'Fennick' due to mismatching step type repository"),
            "the missing repository is logged");
        checks.expect(versions.isEmpty(), "refused calls add no version record");
        // Confirms the starting point for the count that follows: a name already taken would not
        // be counted again.
        checks.expect(!PluginTestsKnowsAny(repository, names), "nothing registered yet");

        // The return value is the number of identifiers, aliases included, not the number of the
        // ten step-type classes.
        checks.expect(fennick.registerStepTypes(&versions, repository, PluginTestsHash()) == 15,
                      "fifteen identifiers registered");
        checks.expect(PluginTestsKnowsAll(repository, names), "every identifier known");
        checks.expect(versions.size() == 1, "one version record");
        // Guards first(), which must not be called on an empty list; the size check above has then
        // already failed.
        if (!versions.isEmpty()) {
            checks.expect(versions.first().getVersionIdentifier() == "Fennick",
                          "record of Fennick");
            checks.expect(versions.first().getModuleFilePath() == FennickFile(),
                          "record names the plug-in's file");
            // The version text is the build's, made like every library's.
            const QString text = Testing::BuildPath(
                QStringLiteral("framework/measurement-logic/Fennick/FennickVersion/Fennick.vft"));
            const QStringList faults = Testing::VersionTextFaults(text);
            checks.expect(faults.isEmpty(), faults.join(QLatin1String("; ")));
            // The version text is read as an INI file, with "Comments" in its section "Version",
            // and must equal what the loaded module reports about itself.
            checks.expect(
                versions.first().getVersionInformationByIdentifier(
                    Shared::VersionInformation::Comments) ==
                    QSettings(text, QSettings::IniFormat).value("Version/Comments").toString(),
                "the build's time in Comments");
        }
        // The result counts names newly taken, so repeating the call gives 0, while the list of
        // records grows from 1 to 2.
        checks.expect(fennick.registerStepTypes(&versions, repository, PluginTestsHash()) == 0,
                      "a second registration finds every name taken");
        checks.expect(versions.size() == 2, "and still adds a version record");

        checks.expect(fennick.unregisterStepTypes(nullptr) == 0,
                      "no repository unregisters nothing");
        checks.expect(
            capture.contains("Failed to unload 'Fennick' due to mismatching step type repository"),
            "the missing repository is logged on unload");
        // A refused unload must leave the repository as it was; otherwise the count of the real
        // unload below would be less than 15.
        checks.expect(PluginTestsKnowsAll(repository, names), "identifiers kept");
        // The same 15 as on registering shows that aliases are removed along with the main names.
        checks.expect(fennick.unregisterStepTypes(repository) == 15, "fifteen identifiers removed");
        checks.expect(!PluginTestsKnowsAny(repository, names), "no identifier left");
        return checks.exitCode();
    });

// Two step-type modules registered through the one registration instance of the process.
const Testing::ChildMainRegistration
    PluginTestsSecondModuleChild("FennickBesideSecondModule", [](const QStringList &) {
        ChildChecks checks;
        // These names are the test module's own and must not occur among Fennick's identifiers, or
        // the checks could not tell the two modules apart.
        const QStringList secondNames = {"second.step", "second.alias"};
        // The second module fills the registration instance first.
        PluginTestsExports second(
            QStringLiteral(FENNICK_TEST_MODULE_DIR "/libFennickTestStepModule.so"));
        PluginTestsExports fennick(FennickFile());
        checks.expect(second.isValid() && fennick.isValid(), "both modules load");
        const auto logic = MeasurementLogic(QStringLiteral("plugin_tests"));
        checks.expect(logic != nullptr, "the measurement logic loads");
        if (!second.isValid() || !fennick.isValid() || !logic)
            return checks.exitCode();
        auto *repository = logic->getStepTypeRepository().get();
        const QStringList names = PluginTestsIdentifiers();
        VersionInformationList versions;

        // Kept in a variable so that the failure message can show it: 17 would mean that the
        // second module's two names were registered along with Fennick's 15.
        const int fennickCount =
            fennick.registerStepTypes(&versions, repository, PluginTestsHash());
        checks.expect(
            fennickCount == 15,
            QStringLiteral("Fennick registers only its own identifiers, not %1").arg(fennickCount));
        // The count alone would not show whose names were taken, so the repository is asked as
        // well.
        checks.expect(!PluginTestsKnowsAny(repository, secondNames),
                      "the second module's wait for their module");
        checks.expect(second.registerStepTypes(&versions, repository, PluginTestsHash()) == 2,
                      "the second module registers its own");

        // Both modules are registered at this point; removing everything in the shared instance
        // would give 17 here and fail the check on the second module's names below.
        checks.expect(fennick.unregisterStepTypes(repository) == 15, "Fennick removes its own");
        checks.expect(!PluginTestsKnowsAny(repository, names), "Fennick's identifiers gone");
        checks.expect(PluginTestsKnowsAll(repository, secondNames),
                      "the second module's step types stay");
        // A name in the list does not prove a working step type, so one is created through its
        // alias and executed after Fennick's removal.
        const auto step = repository->createStepTypeByName(QStringLiteral("second.alias"));
        checks.expect(step && step->executeStep({}) == "SECOND", "and still run");

        // The count of 2 shows that Fennick's removal did not use up the second module's entries.
        checks.expect(second.unregisterStepTypes(repository) == 2,
                      "the second module still removes its own afterwards");
        checks.expect(!PluginTestsKnowsAny(repository, secondNames), "nothing left");
        return checks.exitCode();
    });

} // namespace

// The text passed on must equal the name under which the child body is registered above.
TEST(FennickPlugin, ExportsCheckHashAndRepositoryAndRegisterFifteenIdentifiers)
{
    ExpectChildPasses(QStringLiteral("FennickExports"));
}

// Needs its own child, because the registration instance is shared by the whole process and would
// keep entries of other tests.
TEST(FennickPlugin, UnregisteringFennickLeavesAnotherModulesStepTypesInPlace)
{
    ExpectChildPasses(QStringLiteral("FennickBesideSecondModule"));
}

// Every alias creates an object of its row's class: the same description as the main name's.
TEST(FennickPlugin, MeasurementLogicLoadsFennickFromItsSearchPathWithEveryAlias)
{
    // Fatal assertions, since everything below needs the loaded plug-in and a logic to ask for its
    // repository.
    ASSERT_TRUE(LoadFennick());
    const auto logic = MeasurementLogic(UniqueName(QStringLiteral("plugin_tests")));
    ASSERT_TRUE(logic);
    const auto repository = logic->getStepTypeRepository();
    // Describes a step type as one list: its obtainable results joined by commas, then its
    // parameter names. The order of the results therefore counts. The names come from the keys of
    // a QJsonObject, which are sorted, so the table lists them alphabetically.
    const auto describe = [&repository](const QString &name) {
        const auto step = repository->createStepTypeByName(name);
        // A name that creates nothing gets a text that equals no entry of the table, so the
        // comparison fails with a readable value instead of a null access.
        if (!step)
            return QStringList{QStringLiteral("<none>")};
        return QStringList{step->getObtainableResults().join(',')} +
               step->createJsonObject().keys();
    };
    // Keyed by main name only; aliases are looked up through the first name of their row.
    const QMap<QString, QStringList> expected = {
        {"fennick.call", {"SUCCESS,ERROR,SUBSEQUENCERESULT", "mode", "sequenceName"}},
        {"fennick.comparevar", {"*,TRUE,FALSE,ERROR", "compare", "name", "scope", "value"}},
        {"fennick.dummy", {"*"}},
        {"fennick.map", {"*,ERROR", "ASTERISK", "KEY"}},
        {"fennick.parallel", {"SUCCESS,SUBSEQUENCERESULT,ERROR", "resultFrom", "sequences"}},
        {"fennick.repeat", {"LOOP,INPUT,ERROR", "count"}},
        {"fennick.setvar", {"*,SUCCESS,ERROR", "name", "scope", "value"}},
        {"fennick.switch", {"*,INPUT"}},
        {"fennick.wait", {"*,SUCCESS,ABORTED,ERROR,UNKOWN", "duration"}},
        {"fennick.gui.wait", {"*,SUCCESS,ABORTED,ERROR,UNKOWN", "duration"}},
    };
    for (const QStringList &row : PluginTestsIdentifierRows) {
        // Each alias is compared with the entry of its main name: "fennick.fork" must describe
        // itself like "fennick.parallel". A row without an entry in the table yields an empty
        // list, which no description equals, so a forgotten entry fails too.
        for (const QString &name : row)
            EXPECT_EQ(describe(name), expected.value(row.first())) << name.toStdString();
    }
}

} // namespace FennickTesting
