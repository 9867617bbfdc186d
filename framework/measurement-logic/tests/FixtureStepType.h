/*
 * Stands in for a real step type in tests: running it copies the input of the execution container
 * into the result, which stays readable until the next run. The parameter maps and the result list
 * are plain members that their setters replace whole, and the JSON form is made from both maps at
 * the moment of the call.
 */
#pragma once

#include <Ambrisk/StepTypes/Interfaces/StepExecutionContainer.h>
#include <Ambrisk/StepTypes/Interfaces/StepTypeInterface.h>

namespace AmbriskTesting {

// A step type that answers with its input. It has one mandatory parameter "target", one
// optional parameter "repeat" (default 1) and the results NEXT and ERROR.
class FixtureStepType : public Ambrisk::StepTypes::Interfaces::StepTypeInterface
{
public:
    QString
    executeStep(const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container) override
    {
        m_result = container.input;
        return m_result;
    }
    QString getResult() const override { return m_result; }
    QJsonObject createJsonObject() override
    {
        // The mandatory parameters go in first and the optional ones are inserted over them, so a
        // name in both maps takes its optional value.
        QVariantMap parameters = m_mandatory;
        for (auto it = m_optional.cbegin(); it != m_optional.cend(); ++it)
            parameters.insert(it.key(), it.value());
        return QJsonObject::fromVariantMap(parameters);
    }
    QMap<QString, QVariant> getMandatoryParameters() const override { return m_mandatory; }
    void setMandatoryTypeParameters(const QMap<QString, QVariant> &parameters) override
    {
        m_mandatory = parameters;
    }
    QMap<QString, QVariant> getOptionalParameters() const override { return m_optional; }
    void setOptionalTypeParameters(const QMap<QString, QVariant> &parameters) override
    {
        m_optional = parameters;
    }
    QStringList getObtainableResults() const override { return m_results; }
    void setObtainableResults(const QStringList &results) override { m_results = results; }
    QRegExp getParameterRegExp(const QString &) const override
    {
        // The pattern is the same for every parameter name; it matches unit1 but neither
        // devices.unit1 nor an empty text.
        return QRegExp(QStringLiteral("^\\w+$"));
    }

private:
    QString m_result;
    QMap<QString, QVariant> m_mandatory{{QStringLiteral("target"), QString()}};
    QMap<QString, QVariant> m_optional{{QStringLiteral("repeat"), 1}};
    QStringList m_results{QStringLiteral("NEXT"), QStringLiteral("ERROR")};
};

} // namespace AmbriskTesting
