/*
 * Keeps an element loaded when its time stamp lies in the window worked out by a
 * TimeRangeProvider, and has it unloaded otherwise. The provider asks the entry for its time span
 * through a callback. An added element only marks the window, which is recomputed at the next
 * evaluation.
 */
#include "ElementTimeSpanMemoryStrategy.h"

#include "Bramlet/AppData/Data/Entries/Entry.h"

#include <Shared/Synchronization/ScopedLock.h>

namespace Bramlet::AppData::MemoryStrategy::Strategies {

ElementTimeSpanMemoryStrategy::ElementTimeSpanMemoryStrategy(
    const QString &id, const QString &parameters,
    const std::weak_ptr<const Data::Entries::Entry> &entry)
    : MemoryStrategy(GetTypeNames().constFirst(), id), m_entry(entry)
{
    // The callback holds a weak pointer, so the provider does not keep the entry alive; once the
    // entry is gone it reports no time span.
    const std::weak_ptr<const Data::Entries::Entry> weakEntry = entry;
    m_range = std::make_shared<utils::TimeRangeProvider>(
        [weakEntry](quint64 &first, quint64 &last) {
            const auto lockedEntry = weakEntry.lock();
            return lockedEntry && lockedEntry->getQueryInterface()->getTimeStampRange(first, last);
        },
        parameters);
}

ElementTimeSpanMemoryStrategy::~ElementTimeSpanMemoryStrategy() = default;

QStringList ElementTimeSpanMemoryStrategy::GetTypeNames()
{
    return {QStringLiteral("time"), QStringLiteral("timespan")};
}

bool ElementTimeSpanMemoryStrategy::setParameters(const QString &parameters)
{
    Shared::Synchronization::ScopedLock lock(this);
    return m_range->setParameters(parameters);
}

void ElementTimeSpanMemoryStrategy::onNotifyElementAdded(const QString &)
{
    // A new element can move the entry's first or last time stamp and with it a relative end.
    // Marking is one atomic store, so it needs no lock.
    m_range->markForRecomputation();
}

int ElementTimeSpanMemoryStrategy::evaluateElement(const QString &elementUuid)
{
    Shared::Synchronization::ScopedLock lock(this);
    const auto entry = m_entry.lock();
    if (!entry)
        return NoDecision;
    // Without a window nothing is unloaded. With only a "from" of 100 relative from the end and a
    // last time stamp of 1000, the window starts at 900 and an element at 899 is unloaded.
    if (!m_range->isValid())
        return KeepLoaded;
    const auto element = entry->getQueryInterface()->getDataElementByUuid(elementUuid);
    if (!element)
        return NoDecision;
    return m_range->isTimeStampInRange(element->getQueryInterface()->getTimestamp())
               ? KeepLoaded
               : UnloadElement;
}

} // namespace Bramlet::AppData::MemoryStrategy::Strategies
