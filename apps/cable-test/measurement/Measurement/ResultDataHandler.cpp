/*
 * Records the tests of one device as elements of the selected test entry. Four watched
 * configuration values drive it: the start/stop switch, the comment, the entry's uuid and the
 * device mode. A start appends a new TestV1 and keeps its uuid in m_runningTest; comment, mode and
 * end time then go into that element through UpdateTest(). The running uuid and the sequence
 * status are written back to the configuration. An entry must be held before a test can start, and
 * a running test is finished before its entry is let go.
 */
#include "Measurement/ResultDataHandler.h"

#include <Analysis/utils/EntryTypeAccess.h>
#include <Catalog/CatalogAttributes.h>
#include <Catalog/CatalogTypes.h>
#include <DacUtils/ConfigurationValues.h>
#include <DacUtils/DeletedLater.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>
#include <CommonDRELM/Devices/utils/DeviceUtils.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Test/ConfigurationV1.h>
#include <CommonDRELM/Entries/Test/MetaInformationV1.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <Shared/GuiContexts/Type.h>
#include <Shared/Logging/Log.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/GuiContextVisitor.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QDateTime>
#include <QPointer>

namespace TestNames = CommonDRELM::Entries::Test::TestPropertyNames;

namespace Measurement {

namespace {

using CommonDRELM::Entries::Test::ConfigurationV1;
using CommonDRELM::Entries::Test::MetaInformationV1;
using CommonDRELM::Entries::Test::TestV1;
using CommonDRELM::Entries::Test::TestV1Ptr;

// beginTest() sets out with this status, so each of its early returns reports it.
const QString cResultHandlerStatusIncomplete = QStringLiteral("incomplete");

// Writes the status text current at the end of the scope to
// <device>/measurement_sequence_status, so that every way out of a function reports.
struct ScopedSequenceStatusUpdate
{
    // The pointer is kept, not the text: the string must be declared before this object so that it
    // outlives it. A value assigned just before the return is the one written.
    ScopedSequenceStatusUpdate(const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
                               const QString *status)
        : visitor(deviceContext), status(status)
    {}
    virtual ~ScopedSequenceStatusUpdate()
    {
        if (const auto appConfig = visitor.getAppConfig())
            appConfig->getAttributesManipulationInterface()->writeAttributeValue(
                visitor.getAttributePath(Shared::GuiContexts::Modules,
                                         QStringLiteral("measurement_sequence_status")),
                *status, Bramlet::Notification::AnyUpdatePoint);
    }

    Utilities::GuiContextVisitor visitor;
    const QString *status;
};

// Reads through the global repository, so the free function CreateTest() can use it without a
// handler. A missing repository gives an empty string.
QString ResultHandlerReadText(const QStringList &pathElements)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    return appConfig ? DacUtils::ReadConfigurationValue<QString>(
                           appConfig, appConfig->getPathFromPathElements(pathElements), QString())
                     : QString();
}

// Sets one property of the test's meta information; true when both writes were taken.
template<typename T>
bool ResultHandlerSetMetaData(const TestV1Ptr &test, const CommonDRELM::EntryPropertyKey<T> &key,
                              const T &value)
{
    // The conversion gives a separate value, so the changed meta information has to be put back
    // into the test. That happens even if the key refused the value, but the result is then false.
    auto meta = Analysis::utils::ConvertVariantToEntry<MetaInformationV1>(
        test->variant(TestNames::MetaData));
    const bool set = meta.setValue(key, value);
    return test->setValue(TestNames::MetaData, meta) && set;
}

} // namespace

ResultDataHandler::ResultDataHandler(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                     const QString &deviceIdentification)
    : QObject(nullptr), CommonDRELM::Devices::DacDeviceContextVisitor(context, deviceIdentification)
{
    using Utilities::NotificationWrapper;
    // The four watchers are made first, given their handlers next and activated last, so none is
    // active without a handler.
    m_startStopWatcher = DacUtils::MakeDeletedLater<NotificationWrapper>(
        devicePath({QStringLiteral("start_stop_test")}), true, false);
    m_commentWatcher = DacUtils::MakeDeletedLater<NotificationWrapper>(
        devicePath({QStringLiteral("test_comment")}), true, false);
    m_testEntryWatcher = DacUtils::MakeDeletedLater<NotificationWrapper>(
        testPath(Catalog::Attributes::cEntry), true, false);
    const auto appConfig = getAppConfig();
    m_deviceModeWatcher = DacUtils::MakeDeletedLater<NotificationWrapper>(
        appConfig ? appConfig->getPathFromPathElements(
                        {getResponseContext(Shared::GuiContexts::Modules),
                         QStringLiteral("device_status"), QStringLiteral("device_mode")})
                  : QString(),
        true, false);

    // The watchers go later than the handler: a delivery already queued finds it gone.
    const QPointer<ResultDataHandler> self(this);
    // Both calls take m_runningTest by reference: beginTest() stores the new uuid in it and
    // finishTest() clears it. The handlers for comment and mode depend on it to know whether a
    // test runs.
    m_startStopWatcher->connectUpdateHandler<bool>([self](const bool &start) {
        if (!self)
            return;
        if (start)
            self->beginTest(self->m_runningTest);
        else
            self->finishTest(self->m_runningTest);
    });
    m_commentWatcher->connectUpdateHandler<QString>([self](const QString &comment) {
        if (self)
            self->onTestCommentChanged(comment);
    });
    m_testEntryWatcher->connectUpdateHandler<QString>([self](const QString &uuid) {
        if (self)
            self->onTestEntryChanged(uuid);
    });
    m_deviceModeWatcher->connectUpdateHandler<QString>([self](const QString &mode) {
        if (self)
            self->onDeviceModeChanged(mode);
    });
    for (const auto &watcher :
         {m_startStopWatcher, m_commentWatcher, m_testEntryWatcher, m_deviceModeWatcher})
        watcher->setActive(true);

    // Takes up an entry that was selected before this handler existed. Once it is held, a
    // notification with the same uuid changes nothing.
    onTestEntryChanged(readText(testPath(Catalog::Attributes::cEntry)));
}

// Does not end a running test. The owner calls finishRunningTest() beforehand, as
// MeasurementAttachment does in its destructor.
ResultDataHandler::~ResultDataHandler() = default;

// Swaps the held entry. With entry A held and B arriving, the running test is finished in A, the
// switch goes back to false, and then B is looked up. An empty uuid leaves no entry held. The same
// uuid is looked up again if the earlier lookup found nothing.
void ResultDataHandler::onTestEntryChanged(const QString &testEntryUuid)
{
    // Compared with the uuid it was taken for: an entry whose storage has gone reads none.
    if (m_testEntry && m_testEntryUuid == testEntryUuid)
        return;
    if (m_testEntry) {
        // Must come before the reset below: finishTest() writes the end time through m_testEntry.
        finishTest(m_runningTest);
        // The switch follows the end of the test. After a successful finish, a stop handled
        // because of this write finds no running uuid and returns without touching the status.
        writeValue(devicePath({QStringLiteral("start_stop_test")}), false);
    }
    m_testEntry.reset();
    // Kept even when the lookup below finds nothing; whether an entry is held is told by
    // m_testEntry alone.
    m_testEntryUuid = testEntryUuid;
    const auto appData = getAppData();
    if (!testEntryUuid.isEmpty() && appData)
        m_testEntry = appData->getDataEntryInterface()->getDataEntryByUuid(testEntryUuid);
}

// Appends a new test to the held entry and returns its uuid in runningTest, which on entry may
// still name an earlier test. True means that the element is stored and its uuid published; on
// false the status reads "incomplete".
bool ResultDataHandler::beginTest(QString &runningTest)
{
    QString status = cResultHandlerStatusIncomplete;
    // Writes at the end of this function, so after a pending test has been finished: finishTest()
    // first reports "idle" from its own scope, then "running" or "incomplete" follows from here.
    const ScopedSequenceStatusUpdate statusUpdate(getDeviceContext(), &status);

    // An entry of a reopened file may have been loading when its uuid came.
    if (!m_testEntry) {
        const QString uuid = readText(testPath(Catalog::Attributes::cEntry));
        const auto appData = getAppData();
        if (!uuid.isEmpty() && appData)
            m_testEntry = appData->getDataEntryInterface()->getDataEntryByUuid(uuid);
        m_testEntryUuid = uuid;
    }
    if (!m_testEntry) {
        MODULE_LOG().warning() << "ResultDataHandler::beginTest() could not retrieve the test data "
                                  "entry, could not start "
                               << "the test";
        return false;
    }
    // A second start does not join the running test: the old one gets its end time and a new
    // element is begun. With test A running, A is closed and B takes its place in runningTest.
    if (!runningTest.isEmpty()) {
        MODULE_LOG().warning() << "ResultDataHandler::beginTest() a test with uuid=" << runningTest
                               << " is currently running, finish pending test now";
        if (!finishTest(runningTest)) {
            MODULE_LOG().warning()
                << "ResultDataHandler::beginTest() finishing the pending test with uuid="
                << runningTest << " failed, force finish now through appconfig update";
            // finishTest() leaves the uuid set when its update fails, for example if the element
            // is no longer found in the held entry. Clearing it here keeps a test that can't be
            // updated from blocking the new one.
            runningTest.clear();
            writeValue(testPath(Catalog::Attributes::cCurrent), QString());
        }
    }

    const TestV1 test =
        CreateTest(getContext(), getDeviceIdentification(), getUsedDeviceIdentification());
    // Checked before the append, so that an invalid test does not become an element of the entry.
    if (!test.isValid()) {
        MODULE_LOG().warning() << "ResultDataHandler::beginTest() could not start a test, because "
                                  "not all required information "
                               << "are available, for the test: valid=" << int(test.isValid());
        return false;
    }
    // An entry whose storage has gone gives no manipulation interface.
    const auto manipulation = m_testEntry->getManipulationInterface();
    const QString appended =
        manipulation
            ? manipulation->appendDataElement(CommonDRELM::GetCurrentDateTimeMSecs(),
                                              Bramlet::AppData::parsed, QVariant::fromValue(test),
                                              Bramlet::Notification::PostCreate)
            : QString();
    // Shots are stored against the running test: without an element there is none.
    if (appended.isEmpty()) {
        MODULE_LOG().warning()
            << "ResultDataHandler::beginTest() could not append the test to the test data entry="
            << m_testEntryUuid;
        return false;
    }
    // From here on the uuid is the handle of the test: UpdateTest() finds the element by it, and
    // the configuration shows it as the current test.
    runningTest = appended;
    writeValue(testPath(Catalog::Attributes::cCurrent), runningTest);
    // Set last, after the element is stored and its uuid published, so "running" is not reported
    // for a start that failed.
    status = QStringLiteral("running");
    return true;
}

// Writes the end time into the running test, then clears the comment and the running uuid. If the
// update fails, runningTest keeps its value, so a later call can try again and beginTest() can
// tell that a test is pending.
bool ResultDataHandler::finishTest(QString &runningTest)
{
    if (runningTest.isEmpty()) {
        MODULE_LOG().debug() << "ResultDataHandler::finishTest() no test is currently running, can "
                                "not end any test";
        return false;
    }
    const QString status = QStringLiteral("idle");
    // Created after the check above: a stop without a running test leaves the status as it is.
    // Past this point "idle" is reported, whether or not the update succeeds.
    const ScopedSequenceStatusUpdate statusUpdate(getDeviceContext(), &status);
    const bool updated = UpdateTest(m_testEntry, runningTest, [](const TestV1Ptr &test) {
        return ResultHandlerSetMetaData(test, TestNames::MetaInformation::End,
                                        QDateTime::currentDateTimeUtc());
    });
    if (!updated) {
        MODULE_LOG().debug() << "ResultDataHandler::finishTest() updating of the test failed";
        return false;
    }
    writeValue(devicePath({QStringLiteral("test_comment")}), QString());
    runningTest.clear();
    writeValue(testPath(Catalog::Attributes::cCurrent), QString());
    return true;
}

// For the owner to call before the storage closes, because the end time goes into an element of
// that storage. The result is not used, as the device goes in either case.
void ResultDataHandler::finishRunningTest()
{
    if (m_runningTest.isEmpty())
        return;
    MODULE_LOG().warning() << "ResultDataHandler::finishRunningTest() the device goes, its "
                              "running test is finished, uuid="
                           << m_runningTest;
    finishTest(m_runningTest);
}

// The new text replaces the stored comment as a whole. A comment that comes while no test runs is
// dropped, not saved for the next one.
void ResultDataHandler::onTestCommentChanged(const QString &comment)
{
    if (m_runningTest.isEmpty()) {
        MODULE_LOG().warning() << "ResultDataHandler::onTestCommentChanged() no test is running, "
                                  "can not update the comment";
        return;
    }
    if (!UpdateTest(m_testEntry, m_runningTest, [comment](const TestV1Ptr &test) {
            return ResultHandlerSetMetaData(test, TestNames::MetaInformation::Comment, comment);
        }))
        MODULE_LOG().debug()
            << "ResultDataHandler::onTestCommentChanged() updating of the test comment failed";
}

// An empty mode is skipped, so the test keeps the last mode known. The first value was put in by
// CreateTest(); this follows the changes while the test runs.
void ResultDataHandler::onDeviceModeChanged(const QString &mode)
{
    if (m_runningTest.isEmpty() || mode.isEmpty())
        return;
    if (!UpdateTest(m_testEntry, m_runningTest, [mode](const TestV1Ptr &test) {
            return test->setValue(TestNames::MeasureMode, mode);
        }))
        MODULE_LOG().warning() << "ResultDataHandler::onDeviceModeChanged() the running test's "
                                  "measure mode could not be updated to mode="
                               << mode;
}

// Follows the device's configured uuid to its stored record: the uuid names an element in the
// DacDeviceV1 entry, and that element's parsed data holds the identification. Each step passes
// null on, so a gap anywhere ends in an empty string, for which CreateTest() fills in nothing and
// no lookup is forced.
QString ResultDataHandler::getUsedDeviceIdentification()
{
    using CommonDRELM::Entries::Device::DacDeviceV1;
    using CommonDRELM::Entries::Device::DacDeviceV1Ptr;
    const QString uuid = ResultHandlerReadText(
        {getDeviceContext(Shared::GuiContexts::Modules), QStringLiteral("device_uuid")});
    const auto appData = getAppData();
    const auto entry = appData ? appData->getDataEntryInterface()->getDataEntryByName(
                                     DacDeviceV1::Category(), CommonDRELM::StorageEntryName)
                               : nullptr;
    // The uuid is tested here too, so an empty one does not reach the element lookup.
    const auto query = entry && !uuid.isEmpty() ? entry->getQueryInterface() : nullptr;
    const auto element = query ? query->getDataElementByUuid(uuid) : nullptr;
    const auto data = element ? element->getQueryInterface()->getParsedData() : nullptr;
    const auto device =
        data ? Analysis::utils::ConvertVariantToEntry<DacDeviceV1Ptr>(*data) : nullptr;
    return device ? device->getDeviceIdentification() : QString();
}

// The paths built here belong to the device's own copy of the test selection: the leaf cEntry
// gives the entry to write into, cCurrent the running test.
QString ResultDataHandler::testPath(const QString &leaf) const
{
    return Catalog::DeviceSelectionPath(getDeviceContext(), Catalog::Test::cTypeKey, leaf);
}

QString ResultDataHandler::readText(const QString &path)
{
    return DacUtils::ReadConfigurationValue<QString>(getAppConfig(), path, QString());
}

// Puts the elements below the device's Modules context. Without a configuration repository the
// path is empty.
QString ResultDataHandler::devicePath(const QStringList &elements)
{
    const auto appConfig = getAppConfig();
    return appConfig ? appConfig->getPathFromPathElements(
                           QStringList{getDeviceContext(Shared::GuiContexts::Modules)} + elements)
                     : QString();
}

// Without a repository the value is dropped silently; callers get no sign of it.
void ResultDataHandler::writeValue(const QString &path, const QVariant &value)
{
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, value, Bramlet::Notification::AnyUpdatePoint);
}

// Fills a test from what is configured at the moment of the call: start time, catalogue
// selections, used device and device mode. Without a provider or a used device identification it
// returns the default-constructed test, which the caller has to check with isValid().
TestV1 CreateTest(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                  const QString &deviceIdentification, const QString &usedDeviceIdentification)
{
    TestV1 test;
    const auto provider = CommonDRELM::Devices::utils::GetDeviceRequestResponseProvider(
        context, deviceIdentification);
    if (!provider || usedDeviceIdentification.isEmpty())
        return test;

    MetaInformationV1 meta;
    meta.setStart(QDateTime::currentDateTimeUtc());
    // A null time stands for a test that has not ended; finishTest() replaces it. Start and end
    // are both taken in UTC, so a change of the local clock's offset does not distort the
    // duration.
    meta.setEnd(QDateTime());
    meta.setStatus(0);
    meta.setComment(QString());
    meta.setInfoText(QString());
    meta.setFlags(MetaInformationV1::RecordedMeasurement);
    test.setMetaData(meta);

    // Works on a separate value, which takes effect in the test through setConfiguration() below.
    auto configuration = Analysis::utils::ConvertVariantToEntry<ConfigurationV1>(
        test.variant(TestNames::Configuration));
    namespace References = TestNames::References;
    // Pairs each reference property with the catalogue name whose current selection it takes:
    // CableRef gets the value of cCurrent below "cable". A name without a selection gives an empty
    // string. The values are copied, so a later change of the selection leaves this test's
    // configuration alone.
    for (const auto &[property, name] : {std::pair{References::CableRef.name(), "cable"},
                                         {References::LocationRef.name(), "location"},
                                         {References::CustomerRef.name(), "customer"},
                                         {References::TesterRef.name(), "tester"},
                                         {References::ProcedureRef.name(), "procedure"}})
        configuration.set(property, DacUtils::ReadConfigurationValue<QString>(
                                        provider->getAppConfig(),
                                        Catalog::DeviceSelectionPath(provider->getDeviceContext(),
                                                                     QLatin1String(name),
                                                                     Catalog::Attributes::cCurrent),
                                        QString()));
    test.setConfiguration(configuration);

    QStringList usedDevices = test.usedDevices();
    // Keeps the list free of duplicates: a device already in it is not added a second time.
    if (!usedDevices.contains(usedDeviceIdentification))
        usedDevices << usedDeviceIdentification;
    test.setUsedDevices(usedDevices);

    // Empty if the device has not reported a mode yet; onDeviceModeChanged() supplies it once one
    // arrives during the test.
    test.set(
        TestNames::MeasureMode.name(),
        ResultHandlerReadText({provider->getResponseContext(Shared::GuiContexts::Modules),
                               QStringLiteral("device_status"), QStringLiteral("device_mode")}));
    return test;
}

// Reads the element, applies the change to a copy and writes the copy back. Each failing step
// returns false before the write, so false from any of them means that the stored test was not
// touched.
bool UpdateTest(const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &testEntry,
                const QString &elementUuid, const TestChange &change)
{
    if (!testEntry) {
        MODULE_LOG().critical() << "UpdateTest() called without test entry pointer";
        return false;
    }
    const auto query = testEntry->getQueryInterface();
    const auto element = query ? query->getDataElementByUuid(elementUuid) : nullptr;
    if (!element) {
        MODULE_LOG().warning() << "UpdateTest() could not find element with uuid=" << elementUuid
                               << " inside data entry=" << testEntry->getUuid();
        return false;
    }
    const auto data = element->getQueryInterface()->getParsedData();
    // Null when the element has no parsed data or when the data does not convert to a test; both
    // end in the same warning.
    const auto held = data ? Analysis::utils::ConvertVariantToEntry<TestV1Ptr>(*data) : nullptr;
    if (!held) {
        MODULE_LOG().warning() << "UpdateTest() could get test data element with uuid="
                               << elementUuid << " inside monitor=" << testEntry->getUuid();
        return false;
    }
    // A copy: a change that fails half-way leaves the stored test as it was.
    const auto test = std::make_shared<TestV1>(*held);
    // An empty change is tested before the call and counts as a failure. A change that returns
    // false discards the copy, including properties it had already set.
    if (!change || !change(test)) {
        MODULE_LOG().warning()
            << "UpdateTest() failed updating the test data for element with uuid=" << elementUuid
            << " inside data entry=" << testEntry->getUuid();
        return false;
    }
    // The whole test is written, not just the changed property. It goes to the same element uuid,
    // so the running uuid held by the caller stays valid.
    const auto manipulation = testEntry->getManipulationInterface();
    return manipulation && manipulation->writeDataElementValueByUuid(
                               elementUuid, Bramlet::AppData::parsed, QVariant::fromValue(*test));
}

} // namespace Measurement
