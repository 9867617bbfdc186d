#pragma once

#include <Ambrisk/Sequences/Interfaces/SequenceStepsQueryInterface.h>
#include <Ambrisk/utils/MeasurementLogicContextContainer.h>

namespace Ambrisk::Sequences::utils {

// The steps below a loaded sequence's "steps" node; found by name only.
class SequenceStepsQueryProvider : public Interfaces::SequenceStepsQueryInterface,
                                   public Ambrisk::utils::MeasurementLogicContextContainer
{
public:
    explicit SequenceStepsQueryProvider(
        const Ambrisk::utils::MeasurementLogicContextContainer &container);
    ~SequenceStepsQueryProvider() override;

    int getStepCount() const override;
    QStringList getStepNames() const override;
    Interfaces::StepInterface::Ptr getStepByName(const QString &name) override;
    Interfaces::StepInterface::Ptr getStepByName(const QString &name) const override;
    Interfaces::StepInterface::Ptr getStepByIndex(const int &index) override;
    Interfaces::StepInterface::Ptr getStepByIndex(const int &index) const override;
};

} // namespace Ambrisk::Sequences::utils
