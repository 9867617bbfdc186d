#include "AmbriskTestSupport.h"
#include "FixtureStepType.h"

#include <Ambrisk/MeasurementLogic/InterfaceHash.h>
#include <Ambrisk/StepTypes/StepTypePlugins.h>
#include <Ambrisk/StepTypes/utils/StepTypeManagedRepository.h>
#include <Ambrisk/StepTypes/utils/StepTypeRepositoryProvider.h>

#include "Testing/LogCapture.h"

#include <QDir>
#include <QLibrary>
#include <QTemporaryDir>

using Ambrisk::StepTypes::utils::StepTypeRepositoryProvider;

namespace {

StepTypeRepositoryProvider *StepTypeTestsProvider()
{
    return StepTypeRepositoryProvider::getInstance();
}

Ambrisk::StepTypes::Interfaces::StepTypeCreator StepTypeTestsCreator()
{
    return [] { return std::make_shared<AmbriskTesting::FixtureStepType>(); };
}

QString StepTypeTestsPluginPath(const QString &target)
{
    return QDir(QStringLiteral(AMBRISK_TEST_PLUGIN_DIR)).absoluteFilePath("lib" + target + ".so");
}

const QStringList StepTypeTestsPluginNames = {QStringLiteral("StepTypePluginFixture.echo"),
                                              QStringLiteral("StepTypePluginFixture.second")};

// Lets the fixture plug-in take back its step types, whatever earlier tests registered.
void StepTypeTestsUnregisterFixture()
{
    QLibrary library(StepTypeTestsPluginPath(QStringLiteral("StepTypePluginFixture")));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    const auto unregisterStepTypes =
        reinterpret_cast<Ambrisk::StepTypes::UnregisterStepTypesFunction>(
            library.resolve("unregisterStepTypes"));
    ASSERT_TRUE(unregisterStepTypes);
    Testing::LogCapture quiet;
    unregisterStepTypes(StepTypeTestsProvider());
}

} // namespace

class StepTypeRegistry : public AmbriskTesting::RepositoryTest
{
protected:
    QStringList registeredNamesList() const
    {
        return valueAt(join({QStringLiteral("measurement_logic"), QStringLiteral("step_types"),
                             QStringLiteral("names")}))
            .toString()
            .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
};

TEST_F(StepTypeRegistry, CreatesANewObjectPerCallOnlyForRegisteredNames)
{
    const QString name = AmbriskTesting::UniqueName(QStringLiteral("tests.create"));
    ASSERT_TRUE(StepTypeTestsProvider()->registerStepTypeByName(name, StepTypeTestsCreator()));

    const auto first = StepTypeTestsProvider()->createStepTypeByName(name);
    const auto second = StepTypeTestsProvider()->createStepTypeByName(name);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);

    const struct
    {
        QString name;
        QString message;
    } refused[] = {
        {QString(), "StepTypeRepositoryProvider::createStepTypeByName() could not create step with "
                    "empty name"},
        {"tests.never_registered", "StepTypeRepositoryProvider::createStepTypeByName() could not "
                                   "create step, unknown name=tests.never_registered"},
    };
    for (const auto &row : refused) {
        Testing::LogCapture capture;
        EXPECT_FALSE(StepTypeTestsProvider()->createStepTypeByName(row.name));
        EXPECT_TRUE(capture.contains(row.message)) << row.message.toStdString();
    }
}

TEST_F(StepTypeRegistry, NameIsTakenUntilUnregisteredAndStaysListed)
{
    const QString name = AmbriskTesting::UniqueName(QStringLiteral("tests.twice"));
    int firstCalls = 0;
    ASSERT_TRUE(StepTypeTestsProvider()->registerStepTypeByName(name, [&firstCalls] {
        ++firstCalls;
        return std::make_shared<AmbriskTesting::FixtureStepType>();
    }));
    EXPECT_TRUE(StepTypeTestsProvider()->getStepTypeNames().contains(name));
    EXPECT_TRUE(registeredNamesList().contains(name));

    EXPECT_FALSE(StepTypeTestsProvider()->registerStepTypeByName(name, StepTypeTestsCreator()));
    StepTypeTestsProvider()->createStepTypeByName(name);
    EXPECT_EQ(firstCalls, 1);

    Testing::LogCapture capture;
    EXPECT_TRUE(StepTypeTestsProvider()->unregisterStepTypeByName(name));
    EXPECT_FALSE(StepTypeTestsProvider()->getStepTypeNames().contains(name));
    EXPECT_TRUE(registeredNamesList().contains(name));
    EXPECT_TRUE(StepTypeTestsProvider()->unregisterStepTypeByName(name));
    EXPECT_TRUE(capture.contains("StepTypeRepositoryProvider::unregisterStepTypeByName() trying "
                                 "to unregister unknown type=" +
                                 name));

    EXPECT_TRUE(StepTypeTestsProvider()->registerStepTypeByName(name, StepTypeTestsCreator()));
    EXPECT_TRUE(StepTypeTestsProvider()->unregisterStepTypeByName(name));
}

TEST_F(StepTypeRegistry, ConsecutiveRegistrationsAreAllListed)
{
    QStringList names;
    for (int i = 0; i < 8; ++i) {
        names << AmbriskTesting::UniqueName(QStringLiteral("tests.listed"));
        ASSERT_TRUE(
            StepTypeTestsProvider()->registerStepTypeByName(names.last(), StepTypeTestsCreator()));
    }
    const QStringList listed = registeredNamesList();
    for (const QString &name : names)
        EXPECT_TRUE(listed.contains(name)) << name.toStdString();
}

TEST_F(StepTypeRegistry, ManagedRepositoryForwardsAndReportsARefusal)
{
    Ambrisk::StepTypes::utils::StepTypeManagedRepository managed(
        Ambrisk::utils::MeasurementLogicContextContainer(uniqueContext(),
                                                         QStringLiteral("step_types")),
        StepTypeTestsProvider()->getStepTypeLock());
    const QString name = AmbriskTesting::UniqueName(QStringLiteral("tests.managed"));

    EXPECT_TRUE(managed.registerStepTypeByName(name, StepTypeTestsCreator()));
    EXPECT_TRUE(StepTypeTestsProvider()->getStepTypeNames().contains(name));
    EXPECT_TRUE(managed.getStepTypeNames().contains(name));
    EXPECT_TRUE(managed.createStepTypeByName(name));

    Testing::LogCapture capture;
    EXPECT_FALSE(managed.registerStepTypeByName(name, StepTypeTestsCreator()));
    EXPECT_TRUE(capture.contains("StepTypeManagedRepository::registerStepTypeByName() could not "
                                 "register step type creator with name=" +
                                 name));
    EXPECT_TRUE(managed.unregisterStepTypeByName(name));
    EXPECT_FALSE(StepTypeTestsProvider()->getStepTypeNames().contains(name));
}

TEST_F(StepTypeRegistry, PluginScanRegistersOnlyFromPluginsThatAcceptTheHash)
{
    const QString hash = QString::fromLatin1(Ambrisk::MeasurementLogic::InterfaceHash);
    const QStringList filters = {QStringLiteral("*.dll"), QStringLiteral("*.so")};
    QTemporaryDir emptyDirectory;
    ASSERT_TRUE(emptyDirectory.isValid());
    const struct
    {
        const char *scan;
        QString path;
        QString hash;
        int registered;
        int versions;
    } rows[] = {
        {"a folder without plug-ins", emptyDirectory.path(), hash, 0, 0},
        {"another interface hash", AMBRISK_TEST_PLUGIN_DIR, QString(64, QLatin1Char('0')), 0, 0},
        // The folder also holds a plug-in without exports and a file that is no library.
        {"the plug-in folder", AMBRISK_TEST_PLUGIN_DIR, hash, 2, 1},
    };
    StepTypeTestsUnregisterFixture();
    for (const auto &row : rows) {
        Ambrisk::StepTypes::VersionInformationList versions;
        EXPECT_EQ(Ambrisk::StepTypes::LoadStepTypePlugins(
                      row.path, filters, QStringLiteral("registerStepTypes"), &versions,
                      StepTypeTestsProvider(), row.hash),
                  row.registered)
            << row.scan;
        ASSERT_EQ(versions.size(), row.versions) << row.scan;
    }
    for (const QString &name : StepTypeTestsPluginNames)
        EXPECT_TRUE(StepTypeTestsProvider()->createStepTypeByName(name)) << name.toStdString();
}

TEST_F(StepTypeRegistry, UnloadingLetsEveryRecordedModuleUnregister)
{
    StepTypeTestsUnregisterFixture();
    Ambrisk::StepTypes::VersionInformationList versions;
    ASSERT_EQ(Ambrisk::StepTypes::LoadStepTypePlugins(
                  AMBRISK_TEST_PLUGIN_DIR, {QStringLiteral("*.so")},
                  QStringLiteral("registerStepTypes"), &versions, StepTypeTestsProvider(),
                  QString::fromLatin1(Ambrisk::MeasurementLogic::InterfaceHash)),
              2);
    ASSERT_TRUE(
        createAttribute(join({QStringLiteral("measurement_logic"), QStringLiteral("modules"),
                              QStringLiteral("StepTypePluginFixture"), QStringLiteral("version"),
                              QStringLiteral("ModulePath")}),
                        StepTypeTestsPluginPath(QStringLiteral("StepTypePluginFixture"))));

    Ambrisk::StepTypes::unloadExternalStepTypes();
    for (const QString &name : StepTypeTestsPluginNames)
        EXPECT_FALSE(StepTypeTestsProvider()->getStepTypeNames().contains(name))
            << name.toStdString();
}
