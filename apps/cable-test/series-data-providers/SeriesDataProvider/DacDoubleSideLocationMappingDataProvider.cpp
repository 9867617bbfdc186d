/*
 * Keeps a set of monitored data entries in step with a shared source entry and delivers their
 * values as one run of points. Source elements, both those found at initialization and those
 * signalled later, pass through applySourceElement(), which filters them by type and adds or
 * removes the entries they list. Each listed entry has its own monitor, whose signals reach
 * onElementRefresh(). m_sourceLock guards m_sources and is released before triggerRefresh() is
 * called.
 */
#include "SeriesDataProvider/DacDoubleSideLocationMappingDataProvider.h"

#include <SeriesDataProvider/utils/CurveProviderSupport.h>
#include <SeriesDataProvider/utils/StringOption.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisDoubleSideDataSourceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DoubleSideDataSourcePropertyNames.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

namespace SeriesDataProvider {
namespace {

using CommonDRELM::Entries::Results::Space2D::DacAnalysisDoubleSideDataSourceV1;

} // namespace

// The source monitor is made once and kept for the provider's lifetime. Connecting it here and not
// in initializeProvider() means that a repeated initialization does not connect the slots twice.
DacDoubleSideLocationMappingDataProvider::DacDoubleSideLocationMappingDataProvider(
    const QString &name)
    : QObject(nullptr)
    , SeriesCurveDataProvider(name, true)
    , m_sourceMonitor(std::make_shared<Utilities::DataEntryMonitor>(
          QStringLiteral("DacDoubleSideLocationMappingDataProvider")))
{
    connect(m_sourceMonitor.get(), &Utilities::DataEntryMonitor::elementAdded, this,
            &DacDoubleSideLocationMappingDataProvider::onSourceElementsUpdated);
    connect(m_sourceMonitor.get(), &Utilities::DataEntryMonitor::elementUpdated, this,
            &DacDoubleSideLocationMappingDataProvider::onSourceElementsUpdated);
}

DacDoubleSideLocationMappingDataProvider::~DacDoubleSideLocationMappingDataProvider() = default;

bool DacDoubleSideLocationMappingDataProvider::initializeProvider(
    const QMap<QString, QVariant> &options)
{
    setOptions(options);
    // Has to be set before the monitor starts and the loop below runs, because
    // applySourceElement() compares each element's type with it.
    m_sourceType = utils::GetStringOption(
        *this, QStringLiteral("double_side_location_mapping_source_type"), QString());
    const auto sourceEntry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        DacAnalysisDoubleSideDataSourceV1::Category(), Bramlet::AppData::CategoryType(1),
        QStringLiteral("%1_%2").arg(DacAnalysisDoubleSideDataSourceV1::Category(),
                                    DacAnalysisDoubleSideDataSourceV1::Version()),
        CommonDRELM::StorageEntryName, QString(), Bramlet::AppData::PersistenceType(2), 0);
    if (!sourceEntry)
        return false;
    m_sourceMonitor->initializeEntryMonitor(sourceEntry, Utilities::DataEntryMonitor::Callback());
    const auto entry = std::as_const(*m_sourceMonitor).getEntry();
    if (!entry)
        return false;
    using Query = Bramlet::AppData::Interfaces::DataEntryQueryInterface;
    // Elements that are already in the entry are applied here. One that is also signalled by the
    // monitor does no harm, because onAddRequest() skips entries it already knows and
    // onRemoveRequest() ignores unknown ones.
    const auto elements = entry->getQueryInterface()->getDataElements(
        Bramlet::AppData::AllElements, Query::ConstPostProcessor(Query::PassThroughFilter()));
    for (const auto &element : elements)
        applySourceElement(element);
    return true;
}

void DacDoubleSideLocationMappingDataProvider::applySourceElement(
    const std::shared_ptr<const Bramlet::AppData::Interfaces::DataElementInterface> &element)
{
    const auto query = element->getQueryInterface();
    const std::shared_ptr<QVariant> value = query->getParsedData();
    // A missing value or one of another type is replaced by a default source, so the checks below
    // need no null test of their own.
    const DacAnalysisDoubleSideDataSourceV1 source =
        value && value->canConvert<DacAnalysisDoubleSideDataSourceV1>()
            ? value->value<DacAnalysisDoubleSideDataSourceV1>()
            : DacAnalysisDoubleSideDataSourceV1();
    namespace SourceNames =
        CommonDRELM::Entries::Results::Space2D::DoubleSideDataSourcePropertyNames;
    // The source entry is shared between the sides, so elements of another type are left alone,
    // whether active or not.
    if (source.value(SourceNames::Type) != m_sourceType)
        return;
    const QStringList entries = source.value(SourceNames::Data);
    if (query->isActive())
        onAddRequest(entries);
    else
        onRemoveRequest(entries);
}

void DacDoubleSideLocationMappingDataProvider::onSourceElementsUpdated(const QString &uuid)
{
    if (const auto element = std::as_const(*m_sourceMonitor).getElement(uuid))
        applySourceElement(element);
}

// Entries that are already known keep their monitor, and the whole list causes one refresh at
// most. With B known, the list A, B, A adds A once and refreshes once.
void DacDoubleSideLocationMappingDataProvider::onAddRequest(const QStringList &dataEntryUuids)
{
    bool added = false;
    {
        QMutexLocker locker(&m_sourceLock);
        for (const QString &entryUuid : dataEntryUuids) {
            if (m_sources.contains(entryUuid))
                continue;
            const auto monitor = std::make_shared<Utilities::DataEntryMonitor>(QString());
            const auto refresh = [this, entryUuid](const QString &elementUuid) {
                onElementRefresh(entryUuid, elementUuid);
            };
            // Passing this as the context ends the connection when either the provider or the
            // monitor is destroyed, so the lambda cannot run on a deleted provider.
            connect(monitor.get(), &Utilities::DataEntryMonitor::elementAdded, this, refresh);
            connect(monitor.get(), &Utilities::DataEntryMonitor::elementUpdated, this, refresh);
            monitor->initializeEntryMonitor(entryUuid, Utilities::DataEntryMonitor::Callback());
            // An entry without an active element is still recorded, with an empty uuid.
            // getDataSamples() then looks for the newest element at each load until
            // onElementRefresh() names one.
            const utils::ElementConstPtr newest = utils::NewestActiveElement(*monitor);
            m_sources.insert(entryUuid, {newest ? newest->getUuid() : QString(), monitor});
            added = true;
        }
    }
    // Called after the lock is released: getDataSamples() takes the same mutex, which is not
    // recursive, so a refresh that loaded samples directly would block itself.
    if (added)
        triggerRefresh();
}

void DacDoubleSideLocationMappingDataProvider::onRemoveRequest(const QStringList &dataEntryUuids)
{
    bool removed = false;
    {
        QMutexLocker locker(&m_sourceLock);
        // remove() has to stand to the left of the ||. The other way round, the first hit would
        // short-circuit the rest, and of the list A, B only A would be removed.
        for (const QString &entryUuid : dataEntryUuids)
            removed = m_sources.remove(entryUuid) > 0 || removed;
    }
    if (removed)
        triggerRefresh();
}

void DacDoubleSideLocationMappingDataProvider::onElementRefresh(const QString &entryUuid,
                                                                const QString &elementUuid)
{
    {
        QMutexLocker locker(&m_sourceLock);
        // The entry may have been removed before this report is handled; it must not be inserted
        // again, so find() is used and not operator[].
        const auto record = m_sources.find(entryUuid);
        if (record == m_sources.end())
            return;
        record->elementUuid = elementUuid;
    }
    triggerRefresh();
}

// A provider without sources is still valid; it just delivers no points.
bool DacDoubleSideLocationMappingDataProvider::isValid() const
{
    return true;
}

quint64 DacDoubleSideLocationMappingDataProvider::getLastDataTimeStamp() const
{
    return 0;
}

int DacDoubleSideLocationMappingDataProvider::getDataSamples(
    QVector<double> &samples, const Shared::Diagrams::QwtRegion &) const
{
    QList<SourceRecord> records;
    {
        QMutexLocker locker(&m_sourceLock);
        // The records are copied so that elements are looked up and parsed without holding the
        // lock. The copies share ownership of the monitors, which therefore stay alive even if an
        // entry is removed meanwhile.
        records = m_sources.values();
    }
    samples.clear();
    for (const SourceRecord &record : std::as_const(records)) {
        utils::ElementConstPtr element;
        if (record.elementUuid.isEmpty())
            element = utils::NewestActiveElement(*record.monitor);
        else
            element = std::as_const(*record.monitor).getElement(record.elementUuid);
        const std::shared_ptr<QVariant> value =
            element ? element->getQueryInterface()->getParsedData() : nullptr;
        // An entry without a readable vector is left out, and the others are still drawn.
        if (!value || !value->canConvert<QVector<double>>())
            continue;
        // QHash has no fixed order, so the entries may follow each other differently from load to
        // load; this suits separate dots but not a connected line. Each vector must hold an even
        // number of values, or the x and y of all later entries would change places.
        samples.append(value->value<QVector<double>>());
    }
    // Two entries with 4 and 6 values give 10 values and so 5 points.
    return samples.size() / 2;
}

// Point 2 is made of values 4 and 5. QVector::value() gives 0.0 for an index outside the vector
// instead of failing.
QPointF DacDoubleSideLocationMappingDataProvider::readSamplePoint(const int &index,
                                                                  const QVector<double> &samples)
{
    return QPointF(samples.value(2 * index), samples.value(2 * index + 1));
}

} // namespace SeriesDataProvider
