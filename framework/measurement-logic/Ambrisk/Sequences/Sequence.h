#pragma once

#include <Ambrisk/Sequences/Interfaces/SequenceInterface.h>
#include <Ambrisk/utils/MeasurementLogicContextContainer.h>

namespace Ambrisk::Sequences {

// A sequence of a loaded container, read from its configuration node on every call.
class Sequence : public Interfaces::SequenceInterface,
                 public Ambrisk::utils::MeasurementLogicContextContainer
{
public:
    explicit Sequence(const Ambrisk::utils::MeasurementLogicContextContainer &container);
    ~Sequence() override;

    QString getName() const override;
    QVariant getMetadata(const QString &key) const override;
    QString getStartingStep() const override;
    QVariantMap getVariables() const override;
    Interfaces::SequenceStepsQueryInterface::Ptr getStepsQueryInterface() override;
    Interfaces::SequenceStepsQueryInterface::Ptr getStepsQueryInterface() const override;

private:
    Interfaces::SequenceStepsQueryInterface::Ptr m_stepsQuery;
};

} // namespace Ambrisk::Sequences
