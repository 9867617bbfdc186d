#pragma once

#include <Ambrisk/Sequences/Interfaces/StepInterface.h>
#include <Ambrisk/StepTypes/Interfaces/StepTypeInterface.h>

#include <QJsonObject>

namespace Ambrisk::Sequences::Interfaces {

// A step put together in code.
class AMBRISK_INTERFACE StepBuilderInterface : public StepInterface
{
public:
    using Ptr = std::shared_ptr<StepBuilderInterface>;
    using StepInterface::getMetadata;

    virtual void setName(const QString &name) = 0;
    // The transition table: result -> next step name.
    virtual void setNextSteps(const QVariantMap &nextSteps) = 0;
    virtual QVariantMap getNextSteps() const = 0;
    virtual void setMetadata(const QVariantMap &metadata) = 0;
    virtual void setMetadataValue(const QString &key, const QVariant &value) = 0;
    virtual QVariantMap getMetadata() const = 0;
    virtual void setTimeout(const qint64 &timeout) = 0;
    virtual void setSkipReturnValue(const QString &value) = 0;
    // The step type's parameters and results; empty, and setters ignored, without one.
    virtual QVariantMap getMandatoryParameters() const = 0;
    virtual void setMandatoryTypeParameters(const QVariantMap &parameters) = 0;
    virtual QVariantMap getOptionalParameters() const = 0;
    virtual void setOptionalTypeParameters(const QVariantMap &parameters) = 0;
    virtual QStringList getObtainableResults() const = 0;
    // Empty without a step type.
    virtual QJsonObject createJsonObject() const = 0;
    virtual StepTypes::Interfaces::StepTypeInterface::Ptr getStepType() const = 0;
    virtual QRegExp getParameterRegExp() const = 0;
};

} // namespace Ambrisk::Sequences::Interfaces
