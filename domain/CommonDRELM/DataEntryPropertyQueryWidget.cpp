#include "CommonDRELM/DataEntryPropertyQueryWidget.h"

#include <CommonDRELM/DataEntryRegisterFactory.h>

#include <Utilities/DataEntryMonitor.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

namespace CommonDRELM {

DataEntryPropertyQueryWidget::DataEntryPropertyQueryWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, const QString &classification,
    const QString &name, const QStringList &path, QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslateUi(); })
    , Utilities::GuiContextVisitor(reader)
    , m_monitor(std::make_shared<Utilities::DataEntryMonitor>(QString()))
    , m_path(path)
{
    // The monitor reports on the repository's threads; the automatic connections bring the
    // searches to this widget's thread.
    connect(m_monitor.get(), &Utilities::DataEntryMonitor::elementAdded, this,
            &DataEntryPropertyQueryWidget::handleNewElement);
    connect(m_monitor.get(), &Utilities::DataEntryMonitor::elementUpdated, this,
            &DataEntryPropertyQueryWidget::handleNewElement);
    m_monitor->initializeEntryMonitor(classification, name, nullptr);
    m_initializing = false;
}

DataEntryPropertyQueryWidget::~DataEntryPropertyQueryWidget() = default;

void DataEntryPropertyQueryWidget::startInitialization()
{
    m_initializing = true;
}

void DataEntryPropertyQueryWidget::endInitialization()
{
    m_initializing = false;
}

void DataEntryPropertyQueryWidget::publish()
{
    if (m_initializing)
        return;
    const QVariant query = getQuery();
    const QStringList results = getQueryResults(query);
    Q_EMIT queryExecuted(query, results);
}

void DataEntryPropertyQueryWidget::retranslateUi()
{}

QVariant DataEntryPropertyQueryWidget::getQuery() const
{
    return QVariant();
}

QStringList DataEntryPropertyQueryWidget::getQueryResults(const QVariant &query)
{
    rescan(getEntry(), query);
    return m_results;
}

DataEntryPropertyQueryWidget::EntryPtr DataEntryPropertyQueryWidget::getEntry()
{
    return m_monitor->getEntry();
}

std::shared_ptr<Utilities::DataEntryMonitor> DataEntryPropertyQueryWidget::getMonitor() const
{
    return m_monitor;
}

void DataEntryPropertyQueryWidget::handleNewElement(const QString &uuid)
{
    if (m_initializing)
        return;
    const EntryPtr entry = getEntry();
    const QVariant query = getQuery();
    if (!m_scanned || entry != m_scannedEntry || query != m_scannedQuery ||
        !updateForElement(entry, uuid)) {
        publish();
        return;
    }
    Q_EMIT queryExecuted(query, m_results);
}

void DataEntryPropertyQueryWidget::rescan(const EntryPtr &entry, const QVariant &query)
{
    m_scannedEntry = entry;
    m_scannedQuery = query;
    m_scanned = true;
    m_scannedCount = 0;
    m_outcomes.clear();
    m_outcomeIndex.clear();
    m_results.clear();
    const auto elements = entry ? entry->getQueryInterface() : nullptr;
    if (elements)
        scanElements(entry, 0, elements->getNumberOfDataElements(Bramlet::AppData::AllElements),
                     QString());
}

void DataEntryPropertyQueryWidget::scanElements(const EntryPtr &entry, quint64 first, quint64 count,
                                                const QString &noticedUuid)
{
    const auto elements = entry->getQueryInterface();
    for (quint64 index = first; index < count; ++index) {
        const ElementPtr element = elements->getDataElementByIndex(index);
        if (!element)
            continue;
        ElementOutcome outcome;
        outcome.uuid = element->getUuid();
        outcome.matches = evaluateElement(element, m_scannedQuery, outcome.value);
        outcome.awaitingNotice = !noticedUuid.isEmpty() && outcome.uuid != noticedUuid;
        m_outcomeIndex.insert(outcome.uuid, m_outcomes.size());
        m_outcomes.append(outcome);
        if (outcome.matches)
            m_results.append(outcome.uuid);
    }
    m_scannedCount = qMax(m_scannedCount, count);
}

bool DataEntryPropertyQueryWidget::evaluateElement(const ElementPtr &element, const QVariant &query,
                                                   std::weak_ptr<QVariant> &value) const
{
    const auto elementQuery = element->getQueryInterface();
    const std::shared_ptr<QVariant> parsed = elementQuery ? elementQuery->getParsedData() : nullptr;
    value = parsed;
    if (!parsed || !parsed->isValid())
        return false;
    const auto data = parsed->value<DataEntryConstPtr>();
    return data && DataEntryRegisterFactorySingleton::getInstance()->queryNestedProperty(
                       data, m_path, query);
}

bool DataEntryPropertyQueryWidget::updateForElement(const EntryPtr &entry, const QString &uuid)
{
    const auto elements = entry ? entry->getQueryInterface() : nullptr;
    if (!elements)
        return false;
    const quint64 count = elements->getNumberOfDataElements(Bramlet::AppData::AllElements);
    const quint64 known = m_scannedCount;
    if (count < known)
        return false;
    const auto found = m_outcomeIndex.constFind(uuid);
    if (found == m_outcomeIndex.constEnd()) {
        // Notices come queued: the entry may have grown by more elements than this one.
        scanElements(entry, known, count, uuid);
        return m_outcomeIndex.contains(uuid);
    }
    ElementOutcome &outcome = m_outcomes[found.value()];
    if (outcome.awaitingNotice) {
        outcome.awaitingNotice = false;
        return true;
    }
    const ElementPtr element = elements->getDataElementByUuid(uuid);
    const auto elementQuery = element ? element->getQueryInterface() : nullptr;
    const std::shared_ptr<QVariant> current =
        elementQuery ? elementQuery->getParsedData() : nullptr;
    if (current && current == outcome.value.lock())
        return true;
    const bool matches = element && evaluateElement(element, m_scannedQuery, outcome.value);
    if (matches != outcome.matches) {
        outcome.matches = matches;
        m_results = matchingUuids();
    }
    return true;
}

QStringList DataEntryPropertyQueryWidget::matchingUuids() const
{
    QStringList uuids;
    for (const ElementOutcome &outcome : m_outcomes) {
        if (outcome.matches)
            uuids.append(outcome.uuid);
    }
    return uuids;
}

} // namespace CommonDRELM
