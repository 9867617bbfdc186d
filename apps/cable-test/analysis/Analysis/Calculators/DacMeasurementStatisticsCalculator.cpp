/*
 * Follows the test and cable selected for one device and opens a summary for each new test. The
 * constructor opens the summary entry, starts a watcher on the path of the device's current test,
 * and then feeds the value already stored there through the same handler the watcher uses.
 * onCurrentTestChanged resets the statistics under m_stateMutex and appends a fresh summary once
 * the lock is free. The overrides supply the test uuid, the summary entry and the cable;
 * needsUpdate refuses as long as the entry or the cable is missing.
 */
#include "DacMeasurementStatisticsCalculator.h"

#include "Analysis/utils/EntryComparison.h"

#include <Catalog/CatalogAttributes.h>
#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DateTimeClock.h>

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>
#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Utilities/NotificationWrapper.h>

#include <QPointer>

namespace Analysis::Calculators {

namespace {

// The text of the attribute; empty when it is missing.
QString StatisticsCalculatorReadText(
    const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &appConfig,
    const QString &path)
{
    const auto attribute =
        appConfig ? appConfig->getAttributesQueryInterface()->getAttribute(path) : nullptr;
    return attribute ? attribute->getValue<QString>(QString()) : QString();
}

} // namespace

using CommonDRELM::Entries::Cable::CableV1;
using CommonDRELM::Entries::Test::DacTestSummaryV1;

DacMeasurementStatisticsCalculator::DacMeasurementStatisticsCalculator(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
    const QString &deviceIdentification, QObject *parent)
    : DacBaseStatisticsCalculator(reader, parent)
    , CommonDRELM::Devices::DacDeviceContextVisitor(reader, deviceIdentification)
{
    // Opened before the watcher starts, because onCurrentTestChanged appends to this entry; with a
    // null entry a test change still resets the state but writes no summary.
    m_testSummaryEntry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        DacTestSummaryV1::Category(), Bramlet::AppData::CategoryType(1),
        QStringLiteral("%1_%2").arg(DacTestSummaryV1::Category(), DacTestSummaryV1::Version()),
        deviceIdentification, QString(), Bramlet::AppData::PersistenceType(2), 1);
    // The device's running test, which its result handler writes.
    const QString path = Catalog::DeviceSelectionPath(getDeviceContext(), Catalog::Test::cTypeKey,
                                                      Catalog::Attributes::cCurrent);
    m_currentTestWatcher = std::shared_ptr<Utilities::NotificationWrapper>(
        new Utilities::NotificationWrapper(getAppConfig(), path, true, false),
        [](Utilities::NotificationWrapper *watcher) { watcher->deleteLater(); });
    // The watcher goes with deferred deletion: a change it still delivers must not reach a
    // calculator that is gone.
    const QPointer<DacMeasurementStatisticsCalculator> self(this);
    m_currentTestWatcher->connectUpdateHandler<QString>([self](const QString &uuid) {
        if (self)
            self->onCurrentTestChanged(uuid);
    });
    // Active before the stored value is read, so a change between the two steps is not lost. If
    // both report the same uuid, the second call ends at the comparison in onCurrentTestChanged
    // and no second summary appears.
    m_currentTestWatcher->setActive(true);
    // The measurement steps make their calculator once a test runs: it follows that test.
    onCurrentTestChanged(StatisticsCalculatorReadText(getAppConfig(), path));
}

DacMeasurementStatisticsCalculator::~DacMeasurementStatisticsCalculator() = default;

void DacMeasurementStatisticsCalculator::onCurrentTestChanged(const QString &uuid)
{
    {
        // The state, the uuid and the reset change together, never while a shot is recorded.
        QMutexLocker locker(&m_stateMutex);
        // At the start m_currentTestUuid is empty, so a device without a running test ends here
        // without a reset.
        if (uuid == m_currentTestUuid)
            return;
        m_currentTestUuid = uuid;
        recalculate();
    }
    // An empty uuid means the test ended: the state is already reset, but the entry keeps its last
    // summary. The append waits for the new element, so it runs after the lock is released and
    // does not hold up other users of m_stateMutex.
    if (uuid.isEmpty() || !m_testSummaryEntry)
        return;
    m_testSummaryEntry->getManipulationInterface()->appendDataElement(
        CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
        QVariant::fromValue(newTestSummary(uuid)), Bramlet::Notification::PostCreate);
}

bool DacMeasurementStatisticsCalculator::needsUpdate()
{
    if (!m_testSummaryEntry)
        return false;
    // A default-built cable stands for "no cable selected", which is what getCable returns
    // whenever a step of its lookup fails.
    return !utils::HaveEqualProperties(getCable(), m_emptyCable);
}

QString DacMeasurementStatisticsCalculator::getTestUuid()
{
    // The uuid is copied under the lock, so a caller gets the value from before or after a test
    // change, not one in the middle of being replaced.
    QMutexLocker locker(&m_stateMutex);
    return m_currentTestUuid;
}

std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>
DacMeasurementStatisticsCalculator::getTestSummaryEntry()
{
    return m_testSummaryEntry;
}

// Resolves the cable in two steps: the cEntry attribute names the data entry, the cCurrent
// attribute names the element within it. A missing attribute gives an empty uuid, and any lookup
// or conversion that fails ends in a default-built cable, so callers need no null check.
CableV1 DacMeasurementStatisticsCalculator::getCable()
{
    // The copy of the selection in the device's measurement file, where the storage controller
    // writes it.
    const auto readText = [&](const QString &key) {
        return StatisticsCalculatorReadText(
            getAppConfig(),
            Catalog::DeviceSelectionPath(getDeviceContext(), Catalog::Cable::cTypeKey, key));
    };
    const QString entryUuid = readText(Catalog::Attributes::cEntry);
    const auto entry = getAppData()->getDataEntryInterface()->getDataEntryByUuid(entryUuid);
    if (!entry)
        return m_emptyCable;
    const QString elementUuid = readText(Catalog::Attributes::cCurrent);
    const auto element = entry->getQueryInterface()->getDataElementByUuid(elementUuid);
    if (!element)
        return m_emptyCable;
    const auto value = element->getQueryInterface()->getParsedData();
    if (!value)
        return CableV1();
    if (value->canConvert<CableV1>())
        return value->value<CableV1>();
    return CableV1();
}

} // namespace Analysis::Calculators
