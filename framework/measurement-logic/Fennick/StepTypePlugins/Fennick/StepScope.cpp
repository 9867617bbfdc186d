/*
 * Interprets and checks the parameters "scope", "name" and "value" for steps that work on
 * variables. These are free functions without state, so callers may use them in any order.
 */
#include "StepScope.h"

namespace StepTypePlugins::Fennick {

Ambrisk::StepTypes::Interfaces::StepContextInterface::Scope
StepScopeFromParameter(const QVariant &scope)
{
    using Scope = Ambrisk::StepTypes::Interfaces::StepContextInterface::Scope;
    // A value that converts to text passes even when it was no text: the number 5 becomes "5",
    // matches no word below and ends as the sequence scope.
    if (!scope.isValid() || !scope.canConvert<QString>())
        return Scope::SequenceScope;
    const QString word = scope.toString();
    if (word == QLatin1String("global"))
        return Scope::GlobalScope;
    if (word == QLatin1String("steptype"))
        return Scope::StepTypeScope;
    if (word == QLatin1String("step"))
        return Scope::StepScope;
    if (word == QLatin1String("local"))
        return Scope::LocalScope;
    // The word "sequence" lands here too, as does "Global", because the comparisons heed case.
    return Scope::SequenceScope;
}

QRegExp StepScopeVariableParameterRegExp(const QString &parameterName)
{
    if (parameterName == QLatin1String("name"))
        return QRegExp(QStringLiteral("^([a-zA-Z]+)([a-zA-Z0-9_]*)$"));
    // Unlike a name, a value may begin with a digit: "12_a" matches here but not above, while "-1"
    // and "1.5" match neither.
    if (parameterName == QLatin1String("value"))
        return QRegExp(QStringLiteral("^([0-9a-zA-Z]+)([a-zA-Z0-9_]*)$"));
    // The empty last alternative lets an empty scope pass, which StepScopeFromParameter turns into
    // the sequence scope.
    if (parameterName == QLatin1String("scope"))
        return QRegExp(QStringLiteral("^(global|sequence|steptype|step|local|)$"));
    return QRegExp();
}

QString StepScopeVariableNameFailure(const QVariant &name)
{
    if (!name.isValid() || !name.canConvert<QString>())
        return QStringLiteral("Required parameter 'name' is not valid or not of type 'QString'.");
    if (name.toString().isEmpty())
        return QStringLiteral("Required parameter 'name' is empty.");
    return QString();
}

} // namespace StepTypePlugins::Fennick
