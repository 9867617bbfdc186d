#pragma once

#include <Ambrisk/Export.h>

#include <QJsonObject>
#include <QMap>
#include <QRegExp>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace Ambrisk::StepTypes::Interfaces {

struct StepExecutionContainer;

// A step type: runs steps of its kind and describes its parameters and results.
class AMBRISK_INTERFACE StepTypeInterface
{
public:
    using Ptr = std::shared_ptr<StepTypeInterface>;

    // Runs one step; the result selects the next step.
    virtual QString executeStep(const StepExecutionContainer &container) = 0;
    virtual QString getResult() const = 0;
    // The mandatory and optional parameters as one object.
    virtual QJsonObject createJsonObject() = 0;
    virtual QMap<QString, QVariant> getMandatoryParameters() const = 0;
    virtual void setMandatoryTypeParameters(const QMap<QString, QVariant> &parameters) = 0;
    virtual QMap<QString, QVariant> getOptionalParameters() const = 0;
    virtual void setOptionalTypeParameters(const QMap<QString, QVariant> &parameters) = 0;
    virtual QStringList getObtainableResults() const = 0;
    virtual void setObtainableResults(const QStringList &results) = 0;
    // The pattern a value of the parameter must match.
    virtual QRegExp getParameterRegExp(const QString &parameterName) const = 0;
    virtual ~StepTypeInterface() = default;
};

} // namespace Ambrisk::StepTypes::Interfaces
