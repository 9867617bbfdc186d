#include "DacMeasurementStatisticsCalculator.h"

#include "../utils/EntryComparison.h"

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

namespace Analysis::Calculators {

using CommonDRELM::Entries::Cable::CableV1;
using CommonDRELM::Entries::Test::DacTestSummaryV1;

DacMeasurementStatisticsCalculator::DacMeasurementStatisticsCalculator(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
    const QString &deviceIdentification, QObject *parent)
    : DacBaseStatisticsCalculator(reader, parent)
    , CommonDRELM::Devices::DacDeviceContextVisitor(reader, deviceIdentification)
{
    m_testSummaryEntry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        DacTestSummaryV1::Category(), Bramlet::AppData::CategoryType(1),
        QStringLiteral("%1_%2").arg(DacTestSummaryV1::Category(), DacTestSummaryV1::Version()),
        deviceIdentification, QString(), Bramlet::AppData::PersistenceType(2), 1);
    const QString path =
        getAttributePath(Shared::GuiContexts::Modules, "catalog", "test", "current");
    m_currentTestWatcher = std::shared_ptr<Utilities::NotificationWrapper>(
        new Utilities::NotificationWrapper(getAppConfig(), path, true, false),
        [](Utilities::NotificationWrapper *watcher) { watcher->deleteLater(); });
    m_currentTestWatcher->connectUpdateHandler<QString>(
        [this](const QString &uuid) { onCurrentTestChanged(uuid); });
    m_currentTestWatcher->setActive(true);
}

DacMeasurementStatisticsCalculator::~DacMeasurementStatisticsCalculator()
{
    // No delivery may reach a calculator that is going.
    m_currentTestWatcher->setActive(false);
}

void DacMeasurementStatisticsCalculator::onCurrentTestChanged(const QString &uuid)
{
    {
        // The state, the uuid and the reset change together, never while a shot is recorded.
        QMutexLocker locker(&m_stateMutex);
        if (uuid == m_currentTestUuid)
            return;
        m_currentTestUuid = uuid;
        recalculate();
    }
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
    return !utils::HaveEqualProperties(getCable(), m_emptyCable);
}

QString DacMeasurementStatisticsCalculator::getTestUuid()
{
    QMutexLocker locker(&m_stateMutex);
    return m_currentTestUuid;
}

std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>
DacMeasurementStatisticsCalculator::getTestSummaryEntry()
{
    return m_testSummaryEntry;
}

CableV1 DacMeasurementStatisticsCalculator::getCable()
{
    const auto query = getAppConfig()->getAttributesQueryInterface();
    const auto readText = [&](const char *name) {
        const auto attribute = query->getAttribute(
            getAttributePath(Shared::GuiContexts::Modules, "catalog", "cable", name));
        return attribute ? attribute->getValue<QString>(QString()) : QString();
    };
    const QString entryUuid = readText("entry");
    const auto entry = getAppData()->getDataEntryInterface()->getDataEntryByUuid(entryUuid);
    if (!entry)
        return m_emptyCable;
    const QString elementUuid = readText("current");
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
