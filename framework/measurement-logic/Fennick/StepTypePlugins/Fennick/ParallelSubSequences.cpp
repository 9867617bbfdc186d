#include "ParallelSubSequences.h"

#include <StepTypePlugins/Fennick/SubExecutions.h>

#include <Shared/Logging/Log.h>

#include <Utilities/MeasurementLogic/StepTypeSelfRegistration.h>

#include <QSet>

namespace StepTypePlugins::Fennick {
namespace {

const Utilities::MeasurementLogic::StepTypeSelfRegistration<ParallelSubSequences>
    ParallelSubSequencesRegistration(
        {QStringLiteral("fennick.parallel"), QStringLiteral("fennick.parallelsubsequences"),
         QStringLiteral("fennick.fork")},
        Shared::Singleton<
            Utilities::MeasurementLogic::StepTypeRegistrationInstance>::getInstance());

} // namespace

ParallelSubSequences::ParallelSubSequences()
{
    setMandatoryTypeParameters({{QStringLiteral("sequences"), QVariant(QVariant::Map)}});
    setOptionalTypeParameters({{QStringLiteral("resultFrom"), QVariant(QVariant::String)}});
    setObtainableResults(
        {QStringLiteral("SUCCESS"), QStringLiteral("SUBSEQUENCERESULT"), QStringLiteral("ERROR")});
}

ParallelSubSequences::~ParallelSubSequences() = default;

QRegExp ParallelSubSequences::getParameterRegExp(const QString &parameterName) const
{
    if (parameterName == QLatin1String("sequences") || parameterName == QLatin1String("resultFrom"))
        return QRegExp(QStringLiteral("^([a-zA-Z]+)([a-zA-Z0-9_]*)$"));
    MODULE_LOG().critical() << Q_FUNC_INFO << " Required parameterName is not provided";
    return QRegExp();
}

bool ParallelSubSequences::executeStepInternal(
    const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container)
{
    const auto stepContext = container.stepContext;
    const QMap<QString, QVariant> parameters = container.typeParameters;
    const char *const signature = Q_FUNC_INFO;

    const QVariant sequencesValue = parameters.value(QStringLiteral("sequences"));
    const QVariantMap sequences =
        sequencesValue.canConvert<QVariantMap>() ? sequencesValue.toMap() : QVariantMap();
    if (sequences.isEmpty())
        return fail(MODULE_LOG(), signature,
                    QStringLiteral("Required parameter 'sequences' is not provided or empty."));

    QString executionName;
    QString contextPath;
    const QString readFailure = SubExecutionsReadExecution(stepContext, executionName, contextPath);
    if (!readFailure.isEmpty())
        return fail(MODULE_LOG(), signature, readFailure);
    const auto query = SubExecutionsAttributesQuery();
    const auto context = query ? SubExecutionsContextAt(*query, contextPath) : nullptr;
    if (!context) {
        return fail(MODULE_LOG(), signature,
                    QStringLiteral("Could not get Execution context at path=") + contextPath);
    }

    QMap<QString, QString> sequenceNames;
    QSet<QString> synchronousKeys;
    QSet<QString> asynchronousKeys;
    for (auto it = sequences.cbegin(); it != sequences.cend(); ++it) {
        const QVariantMap entry = it.value().toMap();
        if (entry.value(QStringLiteral("mode")).toString() == QLatin1String("async"))
            asynchronousKeys.insert(it.key());
        else
            synchronousKeys.insert(it.key());
        sequenceNames.insert(it.key(), entry.value(QStringLiteral("sequenceName")).toString());
    }

    const QString resultFrom = parameters.value(QStringLiteral("resultFrom")).toString();
    if (!resultFrom.isEmpty()) {
        if (!sequences.contains(resultFrom)) {
            return fail(MODULE_LOG(), signature,
                        QStringLiteral("Could not find subsequence key for 'resultFrom' value=") +
                            resultFrom);
        }
        if (!synchronousKeys.contains(resultFrom)) {
            return fail(MODULE_LOG(), signature,
                        QStringLiteral("Subsequence not in sync mode for key 'resultFrom' value=") +
                            resultFrom);
        }
    }

    QMap<QString, QString> subExecutionIds;
    for (auto it = sequenceNames.cbegin(); it != sequenceNames.cend(); ++it) {
        const QString id =
            context->execute(executionName, it.value(), container.parentWidget.data());
        if (id.isEmpty()) {
            MODULE_LOG().critical()
                << signature << "Could not start subexecution of sequence=" << it.value();
            continue;
        }
        subExecutionIds.insert(it.key(), id);
    }

    if (!asynchronousKeys.isEmpty()) {
        QStringList started;
        for (const QString &key : qAsConst(asynchronousKeys))
            started << subExecutionIds.value(key);
        SubExecutionsAppendAsynchronous(*stepContext, started);
    }

    bool resultAvailable = true;
    for (const QString &key : qAsConst(synchronousKeys)) {
        const QString id = subExecutionIds.value(key);
        // A sub-execution that did not start is not waited for: an empty identifier would wait
        // for the execution's main sub-execution, which may be the thread running this step.
        if (id.isEmpty()) {
            if (key == resultFrom)
                resultAvailable = false;
            continue;
        }
        const QString result = context->waitForResult(executionName, id);
        if (key == resultFrom)
            setResult(result);
    }
    if (!resultAvailable) {
        setResult(QStringLiteral("ERROR"));
        return false;
    }
    if (resultFrom.isEmpty())
        setResult(QStringLiteral("SUCCESS"));
    return true;
}

} // namespace StepTypePlugins::Fennick
