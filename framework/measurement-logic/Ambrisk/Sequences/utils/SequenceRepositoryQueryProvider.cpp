#include "SequenceRepositoryQueryProvider.h"

#include <Ambrisk/Sequences/utils/SequenceRepositoryPaths.h>
#include <Ambrisk/utils/AttributeReading.h>

namespace Ambrisk::Sequences::utils {

SequenceRepositoryQueryProvider::SequenceRepositoryQueryProvider(
    const Ambrisk::utils::MeasurementLogicContextContainer &container)
    : MeasurementLogicContextContainer(container)
{}

SequenceRepositoryQueryProvider::~SequenceRepositoryQueryProvider() = default;

Interfaces::SequenceContainerInterface::Ptr
SequenceRepositoryQueryProvider::getSequenceContainerById(const QString &id) const
{
    return Ambrisk::utils::ReadAttributeValue(
               *this, getAbsolutePath(SequenceRepositoryInstanceElements(id)), 0)
        .value<Interfaces::SequenceContainerInterfacePtr>();
}

QStringList SequenceRepositoryQueryProvider::getSequenceContainerIds() const
{
    return Ambrisk::utils::ReadChildNames(*this, getAbsolutePath(SequenceRepositoryInstancesKey()));
}

} // namespace Ambrisk::Sequences::utils
