/*
 * Keeps the elements at the end of the entry loaded and has the others unloaded. evaluateElement()
 * answers from a cached set of uuids, which it rebuilds when the element count, the last element
 * or the limit has changed. The cache is touched only under the object's lock, while the limit is
 * atomic and can be set without it.
 */
#include "LastAddedElementMemoryStrategy.h"

#include "Bramlet/AppData/Data/Entries/Entry.h"

#include <Shared/Synchronization/ScopedLock.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace Bramlet::AppData::MemoryStrategy::Strategies {

LastAddedElementMemoryStrategy::LastAddedElementMemoryStrategy(
    const QString &id, const QString &parameters,
    const std::weak_ptr<const Data::Entries::Entry> &entry)
    : MemoryStrategy(GetTypeNames().constFirst(), id), m_entry(entry), m_limit(1)
{
    // The limit is already 1 at this point, so empty or invalid parameters leave a strategy that
    // keeps just the last element.
    setParameters(parameters);
}

LastAddedElementMemoryStrategy::~LastAddedElementMemoryStrategy() = default;

QStringList LastAddedElementMemoryStrategy::GetTypeNames()
{
    return {QStringLiteral("last"), QStringLiteral("lastadded")};
}

bool LastAddedElementMemoryStrategy::setParameters(const QString &parameters)
{
    const QJsonDocument document = QJsonDocument::fromJson(parameters.toUtf8());
    const QJsonValue limit = document.object().value(QStringLiteral("limit"));
    if (!document.isObject() || !limit.isDouble())
        return false;
    // toInt() falls back to the current limit when the number is not a whole int, so 2.5 changes
    // nothing and still returns true.
    const int value = limit.toInt(static_cast<int>(m_limit.loadAcquire()));
    if (value <= 0)
        return false;
    m_limit.storeRelease(value);
    return true;
}

int LastAddedElementMemoryStrategy::evaluateElement(const QString &elementUuid)
{
    Shared::Synchronization::ScopedLock lock(this);
    const auto entry = m_entry.lock();
    if (!entry)
        return NoDecision;
    const auto query = entry->getQueryInterface();
    const quint64 number = query->getNumberOfDataElements(AllElements);
    const qint64 limit = m_limit.loadAcquire();
    const quint64 count = std::min<quint64>(number, static_cast<quint64>(limit));
    // An empty entry must leave here, since number - 1 below would wrap around.
    if (count < 1)
        return NoDecision;
    const auto last = query->getDataElementByIndex(number - 1);
    const QString lastUuid = last ? last->getUuid() : QString();
    // The count alone would miss one element removed and another appended; the last uuid shows
    // that change.
    if (number != m_windowCount || lastUuid != m_windowLast || limit != m_windowLimit) {
        m_window.clear();
        // Walks back from the end: with 5 elements and a limit of 2 it reads indexes 4 and 3. As
        // count never exceeds number, the index cannot drop below 0.
        for (quint64 i = 1; i <= count; ++i) {
            if (const auto element = query->getDataElementByIndex(number - i))
                m_window.insert(element->getUuid());
        }
        m_windowCount = number;
        m_windowLast = lastUuid;
        m_windowLimit = limit;
    }
    return m_window.contains(elementUuid) ? KeepLoaded : UnloadElement;
}

} // namespace Bramlet::AppData::MemoryStrategy::Strategies
