#pragma once

#include <Ambrisk/Sequences/Interfaces/SequenceRepositoryManipulationInterface.h>
#include <Ambrisk/utils/MeasurementLogicContextContainer.h>

#include <Shared/Synchronization/SharedLockable.h>

#include <QHash>

namespace Ambrisk::Sequences::utils {

// Loads containers into configuration subtrees below <repository>.containers and registers
// them; keeps the container builders by name. Its operations take no lock.
class SequenceRepositoryManipulationProvider
    : public Shared::Synchronization::SharedLockable<SequenceRepositoryManipulationProvider>,
      public Interfaces::SequenceRepositoryManipulationInterface,
      public Ambrisk::utils::MeasurementLogicContextContainer
{
public:
    explicit SequenceRepositoryManipulationProvider(
        const Ambrisk::utils::MeasurementLogicContextContainer &container);
    ~SequenceRepositoryManipulationProvider() override;

    QString getId() const override;

    Interfaces::SequenceContainerBuilderInterface::Ptr
    getSequenceContainerBuilder(const QString &name) override;
    QString loadSequenceContainer(const QVariant &data) override;
    // The container's subtree stays; holders of the container keep reading it.
    bool removeSequenceContainer(const QString &id) override;

private:
    QHash<QString, Interfaces::SequenceContainerBuilderInterface::Ptr> m_builders;
};

} // namespace Ambrisk::Sequences::utils
