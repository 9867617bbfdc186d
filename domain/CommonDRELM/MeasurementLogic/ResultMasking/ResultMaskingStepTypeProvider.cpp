#include "ResultMaskingStepTypeProvider.h"

#include <CommonDRELM/Devices/utils/DeviceUtils.h>

#include <Shared/Logging/Log.h>

#include <Ambrisk/StepTypes/Interfaces/StepExecutionContainer.h>

#include <QVariant>

namespace CommonDRELM::MeasurementLogic::ResultMasking {
namespace {

QString ResultMaskingStepResultText(const StepResult &result)
{
    switch (result) {
    case NEXT:
        return QStringLiteral("NEXT");
    case WAIT:
        return QStringLiteral("WAIT");
    case ABORT:
        return QStringLiteral("ABORT");
    case EXIT:
        return QStringLiteral("EXIT");
    case FAILED:
        return QStringLiteral("FAILED");
    }
    return QString();
}

} // namespace

ResultMaskingStepTypeProvider::ResultMaskingStepTypeProvider() = default;

ResultMaskingStepTypeProvider::ResultMaskingStepTypeProvider(
    const ResultMaskingStepTypeProvider &other) = default;

ResultMaskingStepTypeProvider &
ResultMaskingStepTypeProvider::operator=(const ResultMaskingStepTypeProvider &other) = default;

ResultMaskingStepTypeProvider::~ResultMaskingStepTypeProvider() = default;

QString ResultMaskingStepTypeProvider::getStepTypeResult() const
{
    return ResultMaskingStepResultText(m_stepResult);
}

void ResultMaskingStepTypeProvider::setStepResult(const StepResult &result, const QString &)
{
    m_stepResult = overwriteStepResult(result);
    setStepResultInternal();
}

StepResult ResultMaskingStepTypeProvider::getStepResult()
{
    return m_stepResult;
}

bool ResultMaskingStepTypeProvider::setStepResultOverwriteMethod(const OverwriteMethod &method)
{
    m_overwriteMethod = method;
    return static_cast<bool>(m_overwriteMethod);
}

std::shared_ptr<Devices::DeviceRequestResponseProvider>
ResultMaskingStepTypeProvider::getDeviceRequestResponseProvider()
{
    return m_provider;
}

void ResultMaskingStepTypeProvider::updateStatus(const QString &)
{}

bool ResultMaskingStepTypeProvider::initialize(
    const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container)
{
    using Ambrisk::StepTypes::Interfaces::StepContextInterface;
    if (m_initialized)
        return true;

    QVariant devicePath;
    if (container.stepContext &&
        container.stepContext->getData(StepContextInterface::SequenceScope,
                                       QStringLiteral("device_path"), devicePath) &&
        devicePath.canConvert<QString>()) {
        m_provider = Devices::utils::GetDeviceRequestResponseProvider(devicePath.toString());
        m_initialized = m_provider != nullptr;
    }
    if (m_initialized)
        m_initialized = customInitialize();
    return m_initialized;
}

bool ResultMaskingStepTypeProvider::isInitialized() const
{
    return m_initialized;
}

bool ResultMaskingStepTypeProvider::executeInitializedStep(
    const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container, const char *caller)
{
    if (initialize(container))
        return customStepLogic();
    MODULE_LOG().warning() << caller << " could not initialize the step";
    setStepResult(ABORT, QStringLiteral("initialization failed"));
    return false;
}

bool ResultMaskingStepTypeProvider::customInitialize()
{
    return true;
}

StepResult ResultMaskingStepTypeProvider::overwriteStepResult(const StepResult &result)
{
    if (!m_initialized) {
        MODULE_LOG().warning()
            << "ResultingStepTypeProvider::overwriteStepResult() called without initialization, "
            << "using original result=" << ResultMaskingStepResultText(result);
        return result;
    }
    if (!m_overwriteMethod)
        return result;
    const std::shared_ptr<Devices::DeviceRequestResponseProvider> provider = m_provider;
    return m_overwriteMethod(provider, result);
}

} // namespace CommonDRELM::MeasurementLogic::ResultMasking
