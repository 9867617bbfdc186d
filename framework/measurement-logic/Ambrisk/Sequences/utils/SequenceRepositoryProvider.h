#pragma once

#include <Ambrisk/Sequences/Interfaces/SequenceRepositoryInterface.h>
#include <Ambrisk/utils/MeasurementLogicContextContainer.h>

namespace Ambrisk::Sequences::utils {

class SequenceRepositoryQueryProvider;
class SequenceRepositoryManipulationProvider;

// The sequence containers of one measurement-logic context; both providers work below the
// child node "containers".
class SequenceRepositoryProvider : public Interfaces::SequenceRepositoryInterface,
                                   public Ambrisk::utils::MeasurementLogicContextContainer
{
public:
    explicit SequenceRepositoryProvider(
        const Ambrisk::utils::MeasurementLogicContextContainer &container);
    ~SequenceRepositoryProvider() override;

    Interfaces::SequenceRepositoryQueryInterface::Ptr getQueryInterface() override;
    Interfaces::SequenceRepositoryManipulationInterface::Ptr getManipulationInterface() override;

private:
    std::shared_ptr<SequenceRepositoryQueryProvider> m_query;
    std::shared_ptr<SequenceRepositoryManipulationProvider> m_manipulation;
};

} // namespace Ambrisk::Sequences::utils
