#pragma once

#include <Ambrisk/Sequences/Interfaces/SequenceInterface.h>
#include <Ambrisk/utils/AttributeReading.h>
#include <Ambrisk/utils/MeasurementLogicContextContainer.h>

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>

#include <QMutex>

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
    // Read at every pass of a step loop: joined once, and the attribute found there.
    const QString m_path;
    mutable QMutex m_nodeMutex;
    mutable Ambrisk::utils::KeptAttribute m_node;
    Interfaces::SequenceStepsQueryInterface::Ptr m_stepsQuery;
};

} // namespace Ambrisk::Sequences
