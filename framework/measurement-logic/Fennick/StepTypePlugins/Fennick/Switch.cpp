/*
 * Registers a step type under "fennick.switch" whose result is the input it was given. The work is
 * done at once within the call, so progress goes straight from 0 to 100.
 */
#include "Switch.h"

#include <Utilities/MeasurementLogic/StepTypeSelfRegistration.h>

namespace StepTypePlugins::Fennick {
namespace {

const Utilities::MeasurementLogic::StepTypeSelfRegistration<Switch> SwitchRegistration(
    {QStringLiteral("fennick.switch")},
    Shared::Singleton<Utilities::MeasurementLogic::StepTypeRegistrationInstance>::getInstance());

} // namespace

Switch::Switch()
{
    // Appends to the inherited results instead of replacing them, so the base class's entries stay
    // obtainable.
    setObtainableResults(getObtainableResults() << QStringLiteral("INPUT"));
}

Switch::~Switch() = default;

QRegExp Switch::getParameterRegExp(const QString &) const
{
    // Accepts any text for any parameter, since the execution reads none.
    return QRegExp(QStringLiteral(".*"));
}

bool Switch::executeStepInternal(
    const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container)
{
    m_progress.captureProgressTarget(container);
    m_progress.reportProgress(0);
    setResult(container.input);
    m_progress.reportProgress(100);
    return true;
}

} // namespace StepTypePlugins::Fennick
