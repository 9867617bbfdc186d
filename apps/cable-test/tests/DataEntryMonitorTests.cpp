/*
 * Drives a DacDataEntryMonitor through a real configuration attribute that holds the uuid of a
 * data entry. Writing the attribute makes the monitor switch its watch, which happens some time
 * after the write, so the cases wait for getEntry() to change before they append elements.
 * Appended elements come back through the elementAdded signal and are matched by uuid.
 * getNamedEntry() is checked separately, because it has to answer from the stored attribute
 * without that wait.
 */
#include "PellwickTestSupport.h"

#include <DacDataEntryMonitor.h>

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Testing/LogCapture.h>

#include <QDateTime>
#include <QSignalSpy>

namespace PellwickTests {
namespace {

using EntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;

EntryPtr MonitoredEntry(const QString &name)
{
    return Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface()->addDataEntry(
        QString(), Testing::UniqueName(QStringLiteral("monitored")), name, Bramlet::AppData::Text,
        QString(), Bramlet::AppData::Volatile);
}

// Returns the uuid of the new element, the same value that elementAdded later carries as its first
// argument.
QString Append(const EntryPtr &entry)
{
    return entry->getManipulationInterface()->appendDataElement(
        quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
        QStringLiteral("value"), Bramlet::Notification::PostCreate);
}

// The uuid of the watched entry; empty when none is watched.
QString watching(DacDataEntryMonitor &monitor)
{
    // One call feeds both the null check and the uuid, so a switch of the watch between two calls
    // cannot slip in.
    const auto entry = monitor.getEntry();
    return entry ? entry->getUuid() : QString();
}

class DataEntryMonitorTest : public PellwickTest
{
protected:
    void write(const QString &uuid) const
    {
        AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
            entryPath, uuid, Bramlet::Notification::AnyUpdatePoint);
    }
    // Waits until an element of the uuids arrives; the uuids seen on the way.
    QStringList waitForElement(QSignalSpy &added, const QString &uuid) const
    {
        QStringList seen;
        Testing::WaitUntil(
            [&] {
                // Signals are taken out of the spy as they are read, so the next call reports
                // newer ones only. On a timeout the list is returned without the wanted uuid, and
                // the caller's comparison fails.
                while (!added.isEmpty())
                    seen << added.takeFirst().at(0).toString();
                return seen.contains(uuid);
            },
            cWaitMilliseconds);
        return seen;
    }

    // Path of the attribute the monitor reads. SetUp() only composes it, so the attribute does not
    // exist until a case creates it.
    QString entryPath;

    void SetUp() override
    {
        PellwickTest::SetUp();
        entryPath = modulesPath({"catalog", "dac", "cable", "entry"});
    }
};

TEST_F(DataEntryMonitorTest, FollowsTheEntryNamedByItsAttribute)
{
    const auto first = MonitoredEntry(QStringLiteral("first"));
    const auto second = MonitoredEntry(QStringLiteral("second"));

    DacDataEntryMonitor monitor(entryPath);
    QSignalSpy added(&monitor, &DacDataEntryMonitor::elementAdded);
    EXPECT_FALSE(monitor.getEntry()) << "nothing named yet";

    ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), entryPath, first->getUuid()));
    // An element appended before the watch is in place could go unreported, hence the wait ahead
    // of Append().
    ASSERT_TRUE(Testing::WaitUntil([&] { return watching(monitor) == first->getUuid(); },
                                   cWaitMilliseconds));
    const QString one = Append(first);
    EXPECT_TRUE(waitForElement(added, one).contains(one));
    EXPECT_TRUE(monitor.getElement(one));

    // Switched: elements of the earlier entry are no longer reported.
    write(second->getUuid());
    ASSERT_TRUE(Testing::WaitUntil([&] { return watching(monitor) == second->getUuid(); },
                                   cWaitMilliseconds));
    // The stale element is appended ahead of the new one. If the first entry were still watched,
    // its uuid would be collected on the way and the list would hold more than one uuid.
    const QString stale = Append(first);
    const QString two = Append(second);
    EXPECT_EQ(waitForElement(added, two), QStringList{two});
    EXPECT_FALSE(monitor.getElement(one));

    // Emptied: the watch on the entry ends.
    Testing::LogCapture log;
    write(QString());
    // The log line is the sign that the emptied attribute has reached the monitor; until then the
    // second entry may still be watched.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return log.contains("DataEntryMonitor::initializeEntryMonitor() invalid uuid"); },
        cWaitMilliseconds));
    // Appended while nothing is watched: if it were reported, it would turn up in the list
    // compared with the third element below.
    Append(second);
    write(first->getUuid());
    ASSERT_TRUE(Testing::WaitUntil([&] { return watching(monitor) == first->getUuid(); },
                                   cWaitMilliseconds));
    const QString three = Append(first);
    EXPECT_EQ(waitForElement(added, three), QStringList{three});
    EXPECT_NE(stale, three);
}

// A write stored is named at once, before the watch has followed it through its notification.
TEST_F(DataEntryMonitorTest, NamedEntryIsTheOneTheStoredAttributeNames)
{
    const auto first = MonitoredEntry(QStringLiteral("first"));
    const auto second = MonitoredEntry(QStringLiteral("second"));
    DacDataEntryMonitor monitor(entryPath);
    EXPECT_FALSE(monitor.getNamedEntry());
    ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), entryPath, first->getUuid()));
    // The attribute starts at the first entry and each round names a different one than the round
    // before, so an answer kept from earlier fails in each of the three rounds.
    for (const auto &entry : {second, first, second}) {
        AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
            entryPath, entry->getUuid(), Bramlet::Notification::PostUpdate);
        const auto named = monitor.getNamedEntry();
        ASSERT_TRUE(named);
        EXPECT_EQ(named->getUuid(), entry->getUuid());
    }
    AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
        entryPath, QString(), Bramlet::Notification::PostUpdate);
    EXPECT_FALSE(monitor.getNamedEntry());
}

} // namespace
} // namespace PellwickTests
