#pragma once

#include <Ambrisk/StepTypes/Interfaces/StepContextInterface.h>

#include <QRegExp>
#include <QVariant>

namespace StepTypePlugins::Fennick {

// The scope a step's "scope" parameter names: "global", "sequence", "steptype", "step" or
// "local", exactly so; anything else (also no parameter) is the sequence scope.
Ambrisk::StepTypes::Interfaces::StepContextInterface::Scope
StepScopeFromParameter(const QVariant &scope);

// The patterns of the variable steps' parameters "name", "value" and "scope"; an empty pattern
// for any other name.
QRegExp StepScopeVariableParameterRegExp(const QString &parameterName);

// Why a variable step's "name" parameter cannot be used; empty when it can.
QString StepScopeVariableNameFailure(const QVariant &name);

} // namespace StepTypePlugins::Fennick
