/*
 * Holds the type and id fixed at construction and supplies neutral defaults: parameters are
 * refused and an added element changes nothing unless a subclass overrides the method.
 */
#include "MemoryStrategy.h"

namespace Bramlet::AppData::MemoryStrategy {

MemoryStrategy::MemoryStrategy(const QString &type, const QString &id) : m_type(type), m_id(id)
{}

MemoryStrategy::~MemoryStrategy() = default;

QString MemoryStrategy::getType() const
{
    return m_type;
}

bool MemoryStrategy::setParameters(const QString &)
{
    return false;
}

QString MemoryStrategy::getId() const
{
    return m_id;
}

void MemoryStrategy::onNotifyElementAdded(const QString &)
{}

} // namespace Bramlet::AppData::MemoryStrategy
