#pragma once

#include <Ambrisk/StepTypes/Interfaces/StepExecutionContainer.h>

#include <QString>
#include <QVariant>

namespace Measurement::StepTypes::utils {

// The sequence variable "device_path"; empty when the step's container has none.
inline QString
SequenceDevicePath(const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container)
{
    using Scope = Ambrisk::StepTypes::Interfaces::StepContextInterface::Scope;
    QVariant value;
    if (!container.stepContext ||
        !container.stepContext->getData(Scope::SequenceScope, QStringLiteral("device_path"),
                                        value) ||
        !value.canConvert<QString>())
        return QString();
    return value.toString();
}

} // namespace Measurement::StepTypes::utils

namespace Measurement::StepTypes::utils {

// The global variable "result" that the data request leaves for the evaluation steps; empty
// when there is none.
inline QString
GlobalStepResult(const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container)
{
    using Scope = Ambrisk::StepTypes::Interfaces::StepContextInterface::Scope;
    QVariant value;
    if (!container.stepContext ||
        !container.stepContext->getData(Scope::GlobalScope, QStringLiteral("result"), value))
        return QString();
    return value.toString();
}

} // namespace Measurement::StepTypes::utils
