#include "Repeat.h"

#include <Shared/Logging/Log.h>

#include <Utilities/MeasurementLogic/StepTypeSelfRegistration.h>

namespace StepTypePlugins::Fennick {
namespace {

const Utilities::MeasurementLogic::StepTypeSelfRegistration<Repeat> RepeatRegistration(
    {QStringLiteral("fennick.repeat")},
    Shared::Singleton<Utilities::MeasurementLogic::StepTypeRegistrationInstance>::getInstance());

} // namespace

Repeat::Repeat()
{
    setMandatoryTypeParameters({{QStringLiteral("count"), QVariant(QVariant::Int)}});
    setObtainableResults(
        {QStringLiteral("LOOP"), QStringLiteral("INPUT"), QStringLiteral("ERROR")});
}

Repeat::~Repeat() = default;

QRegExp Repeat::getParameterRegExp(const QString &parameterName) const
{
    if (parameterName == QLatin1String("count"))
        return QRegExp(QStringLiteral("^([0-9]*)$"));
    MODULE_LOG().critical() << Q_FUNC_INFO << " Required parameterName is not provided";
    return QRegExp();
}

bool Repeat::executeStepInternal(
    const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container)
{
    using Scope = Ambrisk::StepTypes::Interfaces::StepContextInterface::Scope;
    const QString input = container.input;
    const auto stepContext = container.stepContext;
    const QMap<QString, QVariant> parameters = container.typeParameters;

    if (!parameters.contains(QStringLiteral("count"))) {
        return fail(MODULE_LOG(), Q_FUNC_INFO,
                    QStringLiteral("Required parameter 'count' not provided."));
    }
    const QVariant countValue = parameters.value(QStringLiteral("count"));
    if (!countValue.isValid() || !countValue.canConvert<int>()) {
        return fail(
            MODULE_LOG(), Q_FUNC_INFO,
            QStringLiteral("Required parameter 'count' is not valid or not of type 'int'."));
    }
    m_progress.captureProgressTarget(container);
    const int count = countValue.toInt();

    int done = 0;
    QVariant executionCount;
    if (stepContext &&
        stepContext->getData(Scope::StepScope, QStringLiteral("execution_count"), executionCount)) {
        done = executionCount.toInt();
        // A count of 0 never loops: its single pass is the whole loop.
        m_percent = count != 0 ? done * 100 / count : 100;
        m_progress.reportProgress(m_percent);
    }
    setResult(done < count ? QStringLiteral("LOOP") : input);
    return true;
}

} // namespace StepTypePlugins::Fennick
