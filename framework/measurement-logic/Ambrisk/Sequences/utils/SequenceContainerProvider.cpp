/*
 * Ties a loaded container to a single query object made from the same context. Both overloads of
 * getQueryInterface() return that object, so callers share it, and it stays usable after the
 * container object is gone.
 */
#include "SequenceContainerProvider.h"

#include <Ambrisk/Sequences/utils/SequenceContainerQueryProvider.h>

namespace Ambrisk::Sequences::utils {

SequenceContainerProvider::SequenceContainerProvider(
    const Ambrisk::utils::MeasurementLogicContextContainer &container)
    : MeasurementLogicContextContainer(container)
    , m_query(std::make_shared<SequenceContainerQueryProvider>(container))
{}

SequenceContainerProvider::~SequenceContainerProvider() = default;

Interfaces::SequenceContainerQueryInterface::Ptr SequenceContainerProvider::getQueryInterface()
{
    return m_query;
}

Interfaces::SequenceContainerQueryInterface::Ptr
SequenceContainerProvider::getQueryInterface() const
{
    return m_query;
}

} // namespace Ambrisk::Sequences::utils
