// The preferences across runs: each run is a child process of its own with its own home folder,
// so that the preferences file of the configuration folder is the test's alone.
#include "FrameworkGuiSettingsLoader.h"

#include "Testing/ChildProcess.h"
#include "Testing/Helpers.h"

#include <Shared/Helpers/Helpers.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/DataEntryMonitor.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include <gtest/gtest.h>

// Resources of a static library are registered explicitly; at global scope, as the macro needs.
static void PreferencesTestsInitResources()
{
    Q_INIT_RESOURCE(Preferences);
}

namespace PreferencesTests {
namespace {

const char StylePath[] = "gui.navigation.style";
const char DirectoriesPath[] = "gui.settings.config-directories";

void PreferencesPrint(const QString &line)
{
    std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

QString PreferencesRead(const QString &path)
{
    const auto attribute =
        Utilities::GetAppConfigRepositoryInterface()->getAttributesQueryInterface()->getAttribute(
            path);
    return attribute ? attribute->getValue<QString>(QString()) : QStringLiteral("<missing>");
}

void PreferencesSet(const QString &path, const QString &value)
{
    const auto manipulation =
        Utilities::GetAppConfigRepositoryInterface()->getAttributesManipulationInterface();
    if (PreferencesRead(path) == QLatin1String("<missing>"))
        manipulation->createAttribute(path, value, Bramlet::Notification::AnyCreatePoint,
                                      Bramlet::AppConfig::ReadWriteAccess);
    else
        manipulation->writeAttributeValue(path, value, Bramlet::Notification::AnyUpdatePoint);
}

// One run of the program's preferences: "first" starts without a file, registers the
// directory list as persisted too and changes the style twice within a second; "second" starts
// from what the first saved.
int PreferencesRun(const QStringList &arguments)
{
    PreferencesTestsInitResources();
    // As the start-up does before the preferences are loaded.
    QDir().mkpath(Shared::GetConfigurationDirectory().absolutePath());
    Utilities::AddPluginSearchPath(Testing::BuildPath(QStringLiteral("lib/plugins")));
    if (!Utilities::GetAppDataRepositoryInterface())
        return 2;
    const bool first = arguments.value(0) == QLatin1String("first");

    // Every save adds or updates the entry's element.
    QAtomicInt saves;
    QElapsedTimer clock;
    clock.start();
    QAtomicInteger<qint64> lastSave(0);
    Utilities::DataEntryMonitor monitor;
    const auto saved = [&] {
        lastSave.storeRelease(clock.elapsed());
        saves.ref();
    };
    QObject::connect(&monitor, &Utilities::DataEntryMonitor::elementAdded, saved);
    QObject::connect(&monitor, &Utilities::DataEntryMonitor::elementUpdated, saved);
    monitor.initializeEntryMonitor(QStringLiteral("gui"), QStringLiteral("preferences"), nullptr);

    if (!first)
        PreferencesSet(DirectoriesPath, QStringLiteral("/safe"));
    auto loader = std::make_unique<FrameworkGuiSettingsLoader>(
        QStringLiteral(":/FrameworkGui/Settings/DefaultSettings.txt"), QStringLiteral("gui"),
        nullptr);
    if (!loader->loadSettings())
        return 3;
    // As the launch does: the style appears after the preferences are loaded.
    PreferencesSet(StylePath, QStringLiteral("normal"));

    if (first) {
        PreferencesSet(DirectoriesPath, QStringLiteral("/planted"));
        loader->addSettingsPath(DirectoriesPath);
        if (!Testing::WaitUntil([&] { return saves.loadAcquire() >= 1; }, 10000))
            return 4;
        PreferencesSet(StylePath, QStringLiteral("collapsed"));
        // The entry's load reported after the save, as on a busy machine: what the save took
        // before the change does not come back.
        Testing::WaitUntil([] { return PreferencesRead(StylePath) == QLatin1String("collapsed"); },
                           5000);
        loader->onDataEntryLoadStatusChanged(Utilities::DataEntryMonitor::Loaded);
        PreferencesPrint(QStringLiteral("kept ") + PreferencesRead(StylePath));
        QTest::qWait(300);
        PreferencesSet(StylePath, QStringLiteral("expanded"));
        const qint64 secondChange = clock.elapsed();
        const int before = saves.loadAcquire();
        Testing::WaitUntil([&] { return saves.loadAcquire() > before; }, 5000);
        // Nothing else is pending: a second save would follow within the next second.
        QTest::qWait(1500);
        PreferencesPrint(QStringLiteral("saves %1").arg(saves.loadAcquire() - before));
        PreferencesPrint(QStringLiteral("delay %1").arg(lastSave.loadAcquire() - secondChange));
    } else {
        Testing::WaitUntil([] { return PreferencesRead(StylePath) == QLatin1String("expanded"); },
                           10000);
        PreferencesPrint(QStringLiteral("style ") + PreferencesRead(StylePath));
        PreferencesPrint(QStringLiteral("directories ") + PreferencesRead(DirectoriesPath));
    }
    loader->finishSettings();
    // The monitor finds the entry on its own time, possibly after the values were applied.
    const auto elements = [&monitor] {
        const auto entry = monitor.getEntry();
        return entry ? entry->getQueryInterface()->getNumberOfDataElements(
                           Bramlet::AppData::AllElements)
                     : 0;
    };
    Testing::WaitUntil([&] { return elements() > 0; }, 10000);
    PreferencesPrint(QStringLiteral("elements %1").arg(elements()));
    monitor.uninitializeEntryMonitor();
    loader.reset();
    Utilities::UnloadCoreLibrary();
    return 0;
}

const Testing::ChildMainRegistration PreferencesRunRegistration("PreferencesRun", PreferencesRun);

QStringList RunPreferences(const QString &home, const QString &run)
{
    QProcess process;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    process.setProcessEnvironment(environment);
    Testing::StartChild(process, QStringLiteral("PreferencesRun"), {run});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromLocal8Bit(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

QString Value(const QStringList &lines, const QString &name)
{
    for (const QString &line : lines) {
        if (line.startsWith(name + QLatin1Char(' ')))
            return line.mid(name.size() + 1);
    }
    return QStringLiteral("<none>");
}

TEST(Preferences, SurviveARestartSaveBurstsOnceAndNeverRestoreWhatDecidesLoading)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());

    const QStringList first = RunPreferences(home.path(), "first");
    EXPECT_EQ(Value(first, "saves"), "1") << first.join('\n').toStdString();
    // One second after the second change, not after the first (timers may run 5 % early).
    EXPECT_GE(Value(first, "delay").toInt(), 900) << first.join('\n').toStdString();
    EXPECT_EQ(Value(first, "elements"), "1");
    EXPECT_EQ(Value(first, "kept"), "collapsed");
    EXPECT_TRUE(QFile::exists(home.filePath(".qttest/config/Ostrel.preferences")));

    const QStringList second = RunPreferences(home.path(), "second");
    EXPECT_EQ(Value(second, "style"), "expanded") << second.join('\n').toStdString();
    EXPECT_EQ(Value(second, "directories"), "/safe");
    EXPECT_EQ(Value(second, "elements"), "1");
}

} // namespace
} // namespace PreferencesTests
