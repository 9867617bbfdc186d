/*
 * Declares the object that stands for a loaded container: it reads nothing itself and hands out a
 * query that does. The repository registers it as an attribute once the container's subtree has
 * been created.
 */
#pragma once

#include <Ambrisk/Sequences/Interfaces/SequenceContainerInterface.h>
#include <Ambrisk/utils/MeasurementLogicContextContainer.h>

namespace Ambrisk::Sequences::utils {

// A loaded container, bound to its configuration subtree.
class SequenceContainerProvider : public Interfaces::SequenceContainerInterface,
                                  public Ambrisk::utils::MeasurementLogicContextContainer
{
public:
    explicit SequenceContainerProvider(
        const Ambrisk::utils::MeasurementLogicContextContainer &container);
    ~SequenceContainerProvider() override;

    Interfaces::SequenceContainerQueryInterface::Ptr getQueryInterface() override;
    Interfaces::SequenceContainerQueryInterface::Ptr getQueryInterface() const override;

private:
    // Set in the constructor and not replaced afterwards, so it is not null.
    Interfaces::SequenceContainerQueryInterface::Ptr m_query;
};

} // namespace Ambrisk::Sequences::utils
