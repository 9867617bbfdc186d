#pragma once

#include <Ambrisk/Sequences/Interfaces/StepInterface.h>
#include <Ambrisk/utils/MeasurementLogicContextContainer.h>

namespace Ambrisk::Sequences {

// A step of a loaded container, read from its configuration node on every call.
class Step : public Interfaces::StepInterface,
             public Ambrisk::utils::MeasurementLogicContextContainer
{
public:
    explicit Step(const Ambrisk::utils::MeasurementLogicContextContainer &container);
    ~Step() override;

    QString getName() const override;
    QString getTypeName() const override;
    QVariant getMetadata(const QString &key) const override;
    qint64 getTimeout() const override;
    QString getSkipReturnValue() const override;
    // The entry of the result, else the default entry "*"; "=" stands for the result itself.
    QString getNextStep(const QString &result) const override;
    QVariantMap getTypeParameters() const override;
};

} // namespace Ambrisk::Sequences
