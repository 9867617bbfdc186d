/*
 * Keeps one element of a data entry as the current one, on top of a monitor that lives as long as
 * the follower. follow() points the monitor at an entry and picks the starting element; later the
 * owner passes uuids to takeNewElement(), and the getters read whatever element is current then.
 */
#include "SeriesDataProvider/utils/AppDataEntryFollower.h"
#include "SeriesDataProvider/utils/ProviderOptions.h"

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Shared/Logging/Log.h>

namespace SeriesDataProvider::utils {

AppDataEntryFollower::AppDataEntryFollower()
    : m_monitor(std::make_shared<Utilities::DataEntryMonitor>(QString()))
{}

AppDataEntryFollower::~AppDataEntryFollower()
{
    stop();
}

void AppDataEntryFollower::stop()
{
    m_monitor->uninitializeEntryMonitor();
    m_current.reset();
}

// When the entry is missing or has no matching element, m_current keeps its old value and the
// result is still true. Call stop() before switching entries, so that no element of the former one
// stays current.
bool AppDataEntryFollower::follow(const QMap<QString, QVariant> &options,
                                  const bool &activeElementsOnly)
{
    const QString classification = GetStringOption(options, QStringLiteral("classification"));
    const QString name = GetStringOption(options, QStringLiteral("name"));
    if (classification.isEmpty() || name.isEmpty())
        return false;
    m_monitor->initializeEntryMonitor(classification, name, nullptr);
    if (const auto entry = m_monitor->getEntry()) {
        using Query = Bramlet::AppData::Interfaces::DataEntryQueryInterface;
        // The sorter orders the elements by time stamp, which makes the last one the newest.
        const auto elements = entry->getQueryInterface()->getDataElements(
            activeElementsOnly ? Bramlet::AppData::ActiveElements : Bramlet::AppData::AllElements,
            Query::PostProcessor(Query::TimeStampSorter()));
        if (!elements.isEmpty())
            m_current = elements.last();
    }
    return true;
}

Utilities::DataEntryMonitor *AppDataEntryFollower::getMonitor() const
{
    return m_monitor.get();
}

AppDataEntryFollower::ElementConstPtr AppDataEntryFollower::getCurrent() const
{
    return m_current;
}

quint64 AppDataEntryFollower::getTimeStamp() const
{
    return m_current ? m_current->getQueryInterface()->getTimestamp() : 0;
}

bool AppDataEntryFollower::isCurrent(const QString &uuid) const
{
    return m_current && m_current->getUuid() == uuid;
}

// No time stamps are compared: an added element replaces the current one even if it is older.
bool AppDataEntryFollower::takeNewElement(const QString &uuid)
{
    if (isCurrent(uuid))
        return false;
    const auto element = m_monitor->getElement(uuid);
    if (!element)
        return false;
    m_current = element;
    return true;
}

std::shared_ptr<QVariant> AppDataEntryFollower::getParsedData(const char *warning) const
{
    // Without a current element the result is null and no warning is logged.
    if (!m_current)
        return nullptr;
    std::shared_ptr<QVariant> data = m_current->getQueryInterface()->getParsedData();
    if (!data)
        MODULE_LOG().warning() << warning << m_current->getUuid();
    return data;
}

} // namespace SeriesDataProvider::utils
