/*
 * Runs another sequence as a sub-execution of the current one, as a step type. The step checks its
 * parameters, reads the execution's name and context path from the step context, finds the
 * execution context there and starts the sequence in it. In synchronous mode it then waits and
 * takes over the sub-execution's result; in asynchronous mode it records the identifier and
 * finishes at once.
 */
#include "CallSubSequence.h"

#include <StepTypePlugins/Fennick/SubExecutions.h>

#include <Shared/Logging/Log.h>

#include <Utilities/MeasurementLogic/StepTypeSelfRegistration.h>

namespace StepTypePlugins::Fennick {
namespace {

// Constructing this object while the library's statics are initialised hands over both names for
// the same step class. The registration instance is an argument, so it is obtained before the
// constructor runs.
const Utilities::MeasurementLogic::StepTypeSelfRegistration<CallSubSequence>
    CallSubSequenceRegistration(
        {QStringLiteral("fennick.call"), QStringLiteral("fennick.callsubsequence")},
        Shared::Singleton<
            Utilities::MeasurementLogic::StepTypeRegistrationInstance>::getInstance());

} // namespace

CallSubSequence::CallSubSequence()
{
    // The values are null variants that carry only the expected type, not defaults.
    setMandatoryTypeParameters({{QStringLiteral("sequenceName"), QVariant(QVariant::String)}});
    setOptionalTypeParameters({{QStringLiteral("mode"), QVariant(QVariant::String)}});
    setObtainableResults(
        {QStringLiteral("SUCCESS"), QStringLiteral("ERROR"), QStringLiteral("SUBSEQUENCERESULT")});
}

CallSubSequence::~CallSubSequence() = default;

QRegExp CallSubSequence::getParameterRegExp(const QString &parameterName) const
{
    // A name must start with a letter: "calibrate_2" matches, "2nd" and "_x" do not.
    if (parameterName == QLatin1String("sequenceName"))
        return QRegExp(QStringLiteral("^([a-zA-Z]+)([a-zA-Z0-9_]*)$"));
    if (parameterName == QLatin1String("mode"))
        return QRegExp(QStringLiteral("^(sync|async)$"));
    MODULE_LOG().critical() << Q_FUNC_INFO << " Required parameterName is not provided";
    return QRegExp();
}

bool CallSubSequence::executeStepInternal(
    const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container)
{
    const auto stepContext = container.stepContext;
    const QMap<QString, QVariant> parameters = container.typeParameters;
    const char *const signature = Q_FUNC_INFO;

    if (!parameters.contains(QStringLiteral("sequenceName")))
        return fail(MODULE_LOG(), signature,
                    QStringLiteral("Required parameter 'sequenceName' not provided."));
    const QVariant sequenceValue = parameters.value(QStringLiteral("sequenceName"));
    if (!sequenceValue.isValid() || !sequenceValue.canConvert<QString>()) {
        return fail(
            MODULE_LOG(), signature,
            QStringLiteral(
                "Required parameter 'sequenceName' is not valid or not of type 'QString'."));
    }
    const QString sequenceName = sequenceValue.toString();

    // Waiting is the default when the mode is absent or not convertible to text. An unrecognised
    // mode is logged but does not fail the step: "ASYNC" differs in case, so it runs
    // synchronously.
    bool synchronous = true;
    const QVariant mode = parameters.value(QStringLiteral("mode"));
    if (mode.isValid() && mode.canConvert<QString>()) {
        const QString modeText = mode.toString();
        if (modeText == QLatin1String("async")) {
            synchronous = false;
        } else if (modeText != QLatin1String("sync")) {
            MODULE_LOG().critical()
                << signature << "Optional parameter 'mode' value is not recognised.";
        }
    }

    QString executionName;
    QString contextPath;
    // The helper reports failure as text and success as an empty string; both output strings are
    // used only after that test.
    const QString readFailure = SubExecutionsReadExecution(stepContext, executionName, contextPath);
    if (!readFailure.isEmpty())
        return fail(MODULE_LOG(), signature, readFailure);

    const auto query = SubExecutionsAttributesQuery();
    if (!query) {
        setResult(QStringLiteral("ERROR"));
        return false;
    }
    // The target has to be captured before the first report below.
    m_progress.captureProgressTarget(container);
    m_progress.reportProgress(0);

    const auto context = SubExecutionsContextAt(*query, contextPath);
    if (!context) {
        MODULE_LOG().warning()
            << "CallSubSequence::executeStepInternal() could not get execution context from path="
            << contextPath;
        setResult(QStringLiteral("ERROR"));
        return false;
    }

    const QString subExecutionId =
        context->execute(executionName, sequenceName, container.parentWidget.data());
    if (!synchronous) {
        SubExecutionsAppendAsynchronous(*stepContext, {subExecutionId});
        // Success here says nothing about how the sub-execution ends, since the step does not wait
        // for it.
        setResult(QStringLiteral("SUCCESS"));
        m_progress.reportProgress(100);
        return true;
    }
    // An empty identifier would make the wait block on the execution's main sub-execution,
    // which may be the very thread running this step.
    if (subExecutionId.isEmpty())
        return fail(MODULE_LOG(), signature,
                    QStringLiteral("Could not start subexecution of sequence=") + sequenceName);
    // Blocks this thread until the sub-execution has a result, with progress staying at 0
    // meanwhile. The returned text becomes the step's result unchanged, and the method returns
    // true whatever it says, so a failed subsequence shows in the result and not in the return
    // value.
    setResult(context->waitForResult(executionName, subExecutionId));
    m_progress.reportProgress(100);
    return true;
}

} // namespace StepTypePlugins::Fennick
