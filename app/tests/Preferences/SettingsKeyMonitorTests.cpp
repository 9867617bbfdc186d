// One persisted attribute under watch: the restored value applied now or at its creation, the
// registry of its key, its last value after a deletion, a signal per update.
#include "Data/SettingsKeyMonitor.h"
#include "FrameworkGuiContextUser.h"

#include "Testing/Attributes.h"
#include "Testing/Helpers.h"

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QAtomicInt>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace SettingsKeyMonitorTests {
namespace {

using Data::SettingsKeyMonitor;

// The registry maps a key back to its path: the entry is named by the key and its value is the
// full path. This is what lets a monitor be made from a key alone.
QString KeyMonitorRegistryPath(const QString &path)
{
    return QStringLiteral("gui.settings.keys.") + Data::SettingsKeyOfPath(path);
}

QVariant KeyMonitorRead(const QString &path)
{
    return Testing::ReadAttribute(Utilities::GetAppConfigRepositoryInterface(), path);
}

// Gives the result of the deletion, which the tests assert on where a later step depends on it and
// ignore where they only clean up.
bool KeyMonitorDelete(const QString &path)
{
    return Utilities::GetAppConfigRepositoryInterface()
        ->getAttributesManipulationInterface()
        ->deleteAttribute(path, Bramlet::Notification::PostDelete);
}

// The unique name was never registered, so its key leads to no path and the monitor stays empty
// instead of failing.
TEST(SettingsKeyMonitor, KeyWithoutRegistryEntryWatchesNothing)
{
    ASSERT_TRUE(Utilities::GetAppConfigRepositoryInterface());
    // Two arguments take a key to be looked up in the registry; the form with three, used below,
    // takes the path itself and the value to restore.
    const SettingsKeyMonitor monitor(FrameworkGuiContextUser().getContext(),
                                     Data::SettingsKeyOfPath(Testing::UniqueName("nowhere")));
    EXPECT_TRUE(monitor.getFullPath().isEmpty());
    EXPECT_FALSE(monitor.hasValue());
}

TEST(SettingsKeyMonitor, RestoredValueReachesTheAttributeOnceWhenItIsCreated)
{
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    ASSERT_TRUE(repository);
    const QString path = QStringLiteral("gui.keymonitor.") + Testing::UniqueName("late");
    EXPECT_EQ(Data::SettingsKeyOfPath(path).size(), 128);
    // Equal paths must give equal keys, or an entry saved in one run would not be found in the
    // next.
    EXPECT_EQ(Data::SettingsKeyOfPath(path), Data::SettingsKeyOfPath(QString(path)));

    // The attribute does not exist yet, so the value has to wait inside the monitor until the
    // creation further down.
    SettingsKeyMonitor monitor(FrameworkGuiContextUser().getContext(), path,
                               QStringLiteral("restored"));
    EXPECT_EQ(monitor.getFullPath(), path);
    // The registry entry is written by the repository's own thread.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return KeyMonitorRead(KeyMonitorRegistryPath(path)).toString() == path; }, 20000))
        << KeyMonitorRead(KeyMonitorRegistryPath(path)).toString().toStdString();
    // The direct connection runs the counter in whichever thread emits the signal, which need not
    // be this one, so the count is atomic.
    QAtomicInt changes;
    QObject::connect(
        &monitor, &SettingsKeyMonitor::settingsKeyChanged, &monitor, [&changes] { changes.ref(); },
        Qt::DirectConnection);

    // Created with "default" on purpose: seeing "restored" afterwards shows that the monitor has
    // replaced the initial value.
    ASSERT_TRUE(Testing::CreateAttribute(repository, path, QStringLiteral("default")));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return KeyMonitorRead(path).toString() == QLatin1String("restored"); }, 20000));

    // Every update is reported once: counted from when the restore's own reports have come.
    int before = -1;
    // Settled means that two polls in a row see the same count and that it is above 0. Starting
    // from -1, the first poll can never match. With polls of 1, 2, 2 the third one ends the wait.
    Testing::WaitUntil(
        [&] {
            QCoreApplication::processEvents();
            const int now = changes.loadAcquire();
            const bool settled = now == before;
            before = now;
            return settled && now > 0;
        },
        2000);
    before = changes.loadAcquire();
    ASSERT_TRUE(Testing::WriteAttribute(repository, path, QStringLiteral("edited")));
    // Waits for one more report, then handles the remaining events and compares again, so that a
    // second report of the same update would be noticed.
    EXPECT_TRUE(Testing::WaitUntil([&] { return changes.loadAcquire() == before + 1; }, 20000));
    QCoreApplication::processEvents();
    EXPECT_EQ(changes.loadAcquire(), before + 1);

    // The deleted attribute's last value stays; a second creation is left as it comes.
    ASSERT_TRUE(KeyMonitorDelete(path));
    // The value is compared together with the ok flag, as the deletion must leave "edited"
    // readable and still marked as valid.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            QCoreApplication::processEvents();
            bool ok = false;
            return monitor.getValue(&ok).toString() == QLatin1String("edited") && ok;
        },
        20000));
    EXPECT_TRUE(monitor.hasValue());
    // The restored value was used up by the first creation, so "again" must not be replaced by
    // "restored".
    ASSERT_TRUE(Testing::CreateAttribute(repository, path, QStringLiteral("again")));
    QCoreApplication::processEvents();
    EXPECT_EQ(KeyMonitorRead(path).toString(), QStringLiteral("again"));
    KeyMonitorDelete(path);
}

TEST(SettingsKeyMonitor, ExistingAttributeTakesTheValueAndTheRegistryEntryIsKept)
{
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    ASSERT_TRUE(repository);
    const QString path = QStringLiteral("gui.keymonitor.") + Testing::UniqueName("present");
    ASSERT_TRUE(Testing::CreateAttribute(repository, path, QStringLiteral("default")));
    // The entry is filled with a text other than the path, so that a monitor overwriting it would
    // be noticed.
    ASSERT_TRUE(
        Testing::CreateAttribute(repository, KeyMonitorRegistryPath(path), QStringLiteral("kept")));
    const SettingsKeyMonitor restoring(FrameworkGuiContextUser().getContext(), path,
                                       QStringLiteral("restored"));
    // Read without waiting: for an attribute that exists already, the value is in place when the
    // constructor returns.
    EXPECT_EQ(KeyMonitorRead(path).toString(), QStringLiteral("restored"));
    EXPECT_EQ(KeyMonitorRead(KeyMonitorRegistryPath(path)).toString(), QStringLiteral("kept"));

    // A monitor made from the key follows what the registry names.
    ASSERT_TRUE(Testing::WriteAttribute(repository, KeyMonitorRegistryPath(path), path));
    const SettingsKeyMonitor fromKey(FrameworkGuiContextUser().getContext(),
                                     Data::SettingsKeyOfPath(path));
    EXPECT_EQ(fromKey.getFullPath(), path);
    bool ok = false;
    // No value was given to this monitor, so "restored" is what it read from the attribute itself.
    EXPECT_EQ(fromKey.getValue(&ok).toString(), QStringLiteral("restored"));
    EXPECT_TRUE(ok);
    // These tests have no fixture that clears the tree, so the attribute and its registry entry
    // are removed by hand.
    KeyMonitorDelete(path);
    KeyMonitorDelete(KeyMonitorRegistryPath(path));
}

} // namespace
} // namespace SettingsKeyMonitorTests
