#pragma once

#include <Ambrisk/Sequences/Interfaces/SequenceRepositoryQueryInterface.h>
#include <Ambrisk/utils/MeasurementLogicContextContainer.h>

namespace Ambrisk::Sequences::utils {

// Finds the registered containers below <repository>.containers.instances.
class SequenceRepositoryQueryProvider : public Interfaces::SequenceRepositoryQueryInterface,
                                        public Ambrisk::utils::MeasurementLogicContextContainer
{
public:
    explicit SequenceRepositoryQueryProvider(
        const Ambrisk::utils::MeasurementLogicContextContainer &container);
    ~SequenceRepositoryQueryProvider() override;

    Interfaces::SequenceContainerInterface::Ptr
    getSequenceContainerById(const QString &id) const override;
    QStringList getSequenceContainerIds() const override;
};

} // namespace Ambrisk::Sequences::utils
