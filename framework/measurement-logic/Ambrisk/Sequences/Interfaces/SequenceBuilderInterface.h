#pragma once

#include <Ambrisk/Sequences/Interfaces/SequenceInterface.h>
#include <Ambrisk/Sequences/Interfaces/StepBuilderInterface.h>

namespace Ambrisk::Sequences::Interfaces {

// A sequence put together in code.
class AMBRISK_INTERFACE SequenceBuilderInterface : public SequenceInterface
{
public:
    using Ptr = std::shared_ptr<SequenceBuilderInterface>;
    using SequenceInterface::getMetadata;

    // With createStepType the step type registered under the type name is made for the step.
    // Null (logged) when that fails or the step name is taken.
    virtual StepBuilderInterface::Ptr addStep(const QString &stepName, const QString &typeName,
                                              const bool &createStepType) = 0;
    virtual StepBuilderInterface::Ptr getStep(const QString &stepName) const = 0;
    virtual bool removeStep(const QString &stepName) = 0;
    virtual void setName(const QString &name) = 0;
    virtual void setMetadata(const QVariantMap &metadata) = 0;
    virtual void setMetadataValue(const QString &key, const QVariant &value) = 0;
    virtual QVariantMap getMetadata() const = 0;
    virtual void setVariables(const QVariantMap &variables) = 0;
    virtual void setVariable(const QString &name, const QVariant &value) = 0;
    virtual QString getId() const = 0;
    virtual void setStartingStep(const QString &stepName) = 0;
    virtual QJsonObject createJsonObject() const = 0;
    virtual QStringList getStepNames() const = 0;
};

} // namespace Ambrisk::Sequences::Interfaces
