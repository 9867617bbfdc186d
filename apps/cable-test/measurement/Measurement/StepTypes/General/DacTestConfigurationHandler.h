#pragma once

#include <CommonDRELM/Devices/DeviceRequestResponseProviderPtr.h>

#include <Utilities/FrameworkVisitor.h>
#include <Utilities/MeasurementLogic/PlainStepTypeProvider.h>

class DacConfigurationProgressMonitor;

namespace Measurement::StepTypes::General {

// Publishes whether the device's catalogue selection names an existing location, tester,
// cable and procedure as <device>/test_information_complete: on the first check, then on
// changes. Results "success" and "error" (no device or a selection that cannot be watched).
class DacTestConfigurationHandler : public Utilities::MeasurementLogic::PlainStepTypeProvider,
                                    public Utilities::FrameworkVisitor
{
public:
    DacTestConfigurationHandler();
    ~DacTestConfigurationHandler() override;

    QRegExp getParameterRegExp(const QString &parameterName) const override;

private:
    bool executeStepInternal(const StepExecutionContainer &container) override;
    bool prepare(const StepExecutionContainer &container);

    std::shared_ptr<CommonDRELM::Devices::DeviceRequestResponseProvider> m_provider;
    std::shared_ptr<DacConfigurationProgressMonitor> m_monitor;
    bool m_prepared = false;
    bool m_published = false;
};

} // namespace Measurement::StepTypes::General
