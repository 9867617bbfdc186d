#include "Dummy.h"

#include <Utilities/MeasurementLogic/StepTypeSelfRegistration.h>

namespace StepTypePlugins::Fennick {
namespace {

const Utilities::MeasurementLogic::StepTypeSelfRegistration<Dummy> DummyRegistration(
    {QStringLiteral("fennick.dummy")},
    Shared::Singleton<Utilities::MeasurementLogic::StepTypeRegistrationInstance>::getInstance());

} // namespace

Dummy::Dummy() = default;

Dummy::~Dummy() = default;

QRegExp Dummy::getParameterRegExp(const QString &) const
{
    return QRegExp();
}

bool Dummy::executeStepInternal(const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &)
{
    setResult(QStringLiteral("SUCCESS"));
    return true;
}

} // namespace StepTypePlugins::Fennick
