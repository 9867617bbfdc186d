#pragma once

#include <CommonDRELM/Devices/DeviceRequestResponseProviderPtr.h>
#include <CommonDRELM/Export.h>
#include <CommonDRELM/MeasurementLogic/ResultMasking/StepResult.h>

#include <QString>

#include <functional>

namespace Ambrisk::StepTypes::Interfaces {
struct StepExecutionContainer;
}

namespace CommonDRELM::MeasurementLogic::ResultMasking {

// The part every device step type shares: it finds the request/response provider of the
// device named by the sequence variable "device_path", keeps the step's result, and passes each
// result through an exchangeable mask before the sequence engine sees its text.
class TRASTOR_EXPORT ResultMaskingStepTypeProvider
{
public:
    using OverwriteMethod = std::function<StepResult(
        const std::shared_ptr<Devices::DeviceRequestResponseProvider> &, const StepResult &)>;

    ResultMaskingStepTypeProvider(const ResultMaskingStepTypeProvider &other);
    ResultMaskingStepTypeProvider &operator=(const ResultMaskingStepTypeProvider &other);
    virtual ~ResultMaskingStepTypeProvider();

    // "NEXT", "WAIT", "ABORT", "EXIT" or "FAILED"; empty for any other result.
    virtual QString getStepTypeResult() const;

    // The status says why the step chose the result; it is not kept.
    void setStepResult(const StepResult &result, const QString &status);
    StepResult getStepResult();
    // An empty method removes the mask; whether a mask is set now.
    bool setStepResultOverwriteMethod(const OverwriteMethod &method);
    // Null until an initialization found it.
    std::shared_ptr<Devices::DeviceRequestResponseProvider> getDeviceRequestResponseProvider();
    void updateStatus(const QString &status);

protected:
    ResultMaskingStepTypeProvider();

    // Succeeds once per object; a failed attempt is made again at the next call.
    bool initialize(const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container);
    bool isInitialized() const;
    // What both step bases do for a run: initialize, then the step's own work. A step that
    // cannot be initialized ends with ABORT; the warning names the calling base.
    bool
    executeInitializedStep(const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container,
                           const char *caller);

    // The step's own work.
    virtual bool customStepLogic() = 0;

private:
    // Further initialization of a step type.
    virtual bool customInitialize();
    // Hands the stored result to the step base.
    virtual void setStepResultInternal() = 0;

    StepResult overwriteStepResult(const StepResult &result);

    bool m_initialized = false;
    std::shared_ptr<Devices::DeviceRequestResponseProvider> m_provider;
    StepResult m_stepResult = StepResult(0);
    OverwriteMethod m_overwriteMethod;
};

} // namespace CommonDRELM::MeasurementLogic::ResultMasking
