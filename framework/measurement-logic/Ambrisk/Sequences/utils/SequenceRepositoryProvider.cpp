#include "SequenceRepositoryProvider.h"

#include <Ambrisk/Sequences/utils/SequenceRepositoryManipulationProvider.h>
#include <Ambrisk/Sequences/utils/SequenceRepositoryPaths.h>
#include <Ambrisk/Sequences/utils/SequenceRepositoryQueryProvider.h>

namespace Ambrisk::Sequences::utils {

SequenceRepositoryProvider::SequenceRepositoryProvider(
    const Ambrisk::utils::MeasurementLogicContextContainer &container)
    : MeasurementLogicContextContainer(container)
    , m_query(std::make_shared<SequenceRepositoryQueryProvider>(
          createSubContainer(SequenceRepositoryContainersKey())))
    , m_manipulation(std::make_shared<SequenceRepositoryManipulationProvider>(
          createSubContainer(SequenceRepositoryContainersKey())))
{}

SequenceRepositoryProvider::~SequenceRepositoryProvider() = default;

Interfaces::SequenceRepositoryQueryInterface::Ptr SequenceRepositoryProvider::getQueryInterface()
{
    return m_query;
}

Interfaces::SequenceRepositoryManipulationInterface::Ptr
SequenceRepositoryProvider::getManipulationInterface()
{
    return m_manipulation;
}

} // namespace Ambrisk::Sequences::utils
