#include "CommonDRELM/SeriesDataProvider/ProviderSupport.h"

#include <Shared/Conversion/LocalizedNumber.h>
#include <Shared/Logging/Log.h>

#include <Utilities/DataEntryMonitor.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

namespace CommonDRELM::SeriesDataProvider {

QString GetStringOption(const Shared::Diagrams::Interfaces::SeriesDataProviderInterface &provider,
                        const QString &key, const QString &defaultValue)
{
    const QMap<QString, QVariant> options = provider.getOptions();
    const auto found = options.constFind(key);
    if (found == options.constEnd())
        return defaultValue;
    return found->canConvert<QString>() ? found->toString() : QString();
}

double ParseLocalizedDouble(const QString &text, const double &defaultValue, bool *ok)
{
    return Shared::Conversion::ParseDoubleInDistinctLocales(text, defaultValue, ok);
}

DisplayedElementFollower::DisplayedElementFollower()
    : m_monitor(std::make_shared<Utilities::DataEntryMonitor>(QString()))
{}

DisplayedElementFollower::~DisplayedElementFollower() = default;

void DisplayedElementFollower::stop()
{
    m_monitor->uninitializeEntryMonitor();
    m_current.reset();
}

bool DisplayedElementFollower::follow(
    const Shared::Diagrams::Interfaces::SeriesDataProviderInterface &provider, const bool &takeUuid)
{
    if (takeUuid && provider.getOptions().contains(QStringLiteral("uuid"))) {
        m_monitor->initializeEntryMonitor(GetStringOption(provider, QStringLiteral("uuid")),
                                          Utilities::DataEntryMonitor::Callback());
        return true;
    }
    const QString classification = GetStringOption(provider, QStringLiteral("classification"));
    const QString name = GetStringOption(provider, QStringLiteral("name"));
    if (classification.isEmpty() || name.isEmpty())
        return false;
    m_monitor->initializeEntryMonitor(classification, name,
                                      Utilities::DataEntryMonitor::Callback());
    return true;
}

bool DisplayedElementFollower::showNewestActiveElement()
{
    const auto entry = m_monitor->getEntry();
    if (!entry)
        return false;
    using Query = Bramlet::AppData::Interfaces::DataEntryQueryInterface;
    const auto elements = entry->getQueryInterface()->getDataElements(
        Bramlet::AppData::ActiveElements, Query::PostProcessor(Query::TimeStampSorter()));
    if (elements.isEmpty())
        return false;
    m_current = elements.last();
    return true;
}

DisplayedElementFollower::ElementConstPtr DisplayedElementFollower::current() const
{
    return m_current;
}

quint64 DisplayedElementFollower::timeStamp() const
{
    return m_current ? m_current->getQueryInterface()->getTimestamp() : 0;
}

bool DisplayedElementFollower::isCurrent(const QString &uuid) const
{
    return m_current && m_current->getUuid() == uuid;
}

bool DisplayedElementFollower::showAddedElement(const QString &uuid)
{
    if (isCurrent(uuid))
        return false;
    const ElementConstPtr element = std::as_const(*m_monitor).getElement(uuid);
    if (!element)
        return false;
    m_current = element;
    return true;
}

void DisplayedElementFollower::adoptUpdatedElement(const QString &uuid)
{
    if (!m_current)
        m_current = std::as_const(*m_monitor).getElement(uuid);
}

DataEntryConstPtr DisplayedElementFollower::currentEntry(const char *noValueWarning,
                                                         const char *noEntryWarning) const
{
    if (!m_current)
        return nullptr;
    const std::shared_ptr<QVariant> value = m_current->getQueryInterface()->getParsedData();
    if (!value) {
        MODULE_LOG().warning() << noValueWarning << m_current->getUuid();
        return nullptr;
    }
    // Held as the base pointer or converted from the entry class's pointer.
    const DataEntryConstPtr entry = value->value<DataEntryConstPtr>();
    if (!entry)
        MODULE_LOG().warning() << noEntryWarning << "element=" << m_current->getUuid();
    return entry;
}

} // namespace CommonDRELM::SeriesDataProvider
