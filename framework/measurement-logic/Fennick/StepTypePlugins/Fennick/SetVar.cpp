#include "SetVar.h"

#include <StepTypePlugins/Fennick/StepScope.h>

#include <Shared/Logging/Log.h>

#include <Utilities/MeasurementLogic/StepTypeSelfRegistration.h>

#include <QDebug>

namespace StepTypePlugins::Fennick {
namespace {

const Utilities::MeasurementLogic::StepTypeSelfRegistration<SetVar> SetVarRegistration(
    {QStringLiteral("fennick.setvar"), QStringLiteral("fennick.set")},
    Shared::Singleton<Utilities::MeasurementLogic::StepTypeRegistrationInstance>::getInstance());

} // namespace

SetVar::SetVar()
{
    setMandatoryTypeParameters({{QStringLiteral("name"), QVariant(QVariant::String)},
                                {QStringLiteral("value"), QVariant(QMetaType::QVariant, nullptr)}});
    setOptionalTypeParameters({{QStringLiteral("scope"), QVariant(QVariant::String)}});
    setObtainableResults(getObtainableResults()
                         << QStringLiteral("SUCCESS") << QStringLiteral("ERROR"));
}

SetVar::~SetVar() = default;

QRegExp SetVar::getParameterRegExp(const QString &parameterName) const
{
    const QRegExp pattern = StepScopeVariableParameterRegExp(parameterName);
    if (pattern.isEmpty())
        MODULE_LOG().critical() << Q_FUNC_INFO << " Required parameterName is not provided";
    return pattern;
}

bool SetVar::executeStepInternal(
    const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container)
{
    const QMap<QString, QVariant> parameters = container.typeParameters;
    const auto stepContext = container.stepContext;

    if (!parameters.contains(QStringLiteral("name")))
        return fail(MODULE_LOG(), Q_FUNC_INFO,
                    QStringLiteral("Required parameter 'name' not provided."));
    if (container.parentWidget) {
        qDebug().noquote() << container.stepName << container.sequenceName;
        m_progress.captureProgressTarget(container);
    }
    m_progress.reportProgress(0);

    const QString nameFailure =
        StepScopeVariableNameFailure(parameters.value(QStringLiteral("name")));
    if (!nameFailure.isEmpty())
        return fail(MODULE_LOG(), Q_FUNC_INFO, nameFailure);
    const QString name = parameters.value(QStringLiteral("name")).toString();

    const auto scope = StepScopeFromParameter(parameters.value(QStringLiteral("scope")));
    const QVariant value = parameters.value(QStringLiteral("value"));
    if (stepContext && stepContext->setData(scope, name, value)) {
        setResult(QStringLiteral("SUCCESS"));
        m_progress.reportProgress(100);
        return true;
    }
    QString rendered;
    QDebug(&rendered).nospace() << value;
    return fail(MODULE_LOG(), Q_FUNC_INFO,
                QStringLiteral("Could not set variable=") + name + QStringLiteral(" to value=") +
                    rendered);
}

} // namespace StepTypePlugins::Fennick
