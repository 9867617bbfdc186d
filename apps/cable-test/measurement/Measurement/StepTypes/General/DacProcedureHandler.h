#pragma once

#include <CommonDRELM/Data/Procedure.h>
#include <CommonDRELM/Devices/DeviceRequestResponseProviderPtr.h>
#include <CommonDRELM/Devices/Interfaces/Request.h>

#include <Measurement/StepTypes/utils/DeviceAttributes.h>

#include <Utilities/FrameworkVisitor.h>
#include <Utilities/MeasurementLogic/PlainStepTypeProvider.h>

#include <QJsonObject>

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}

namespace Measurement::StepTypes::General {

// Keeps the test procedure that the catalogue selection names for the device: loads it,
// follows the operator's navigation ("procedure_navigation" requests), answers with the
// procedure status and places the current shot's voltage as "target_voltage" request.
// Results "finish" and "invalid".
class DacProcedureHandler : public Utilities::MeasurementLogic::PlainStepTypeProvider,
                            public Utilities::FrameworkVisitor
{
public:
    enum RefreshResult : int { Unchanged = 0, Loaded = 1, Invalid = 2 };

    DacProcedureHandler();
    ~DacProcedureHandler() override;

    QRegExp getParameterRegExp(const QString &parameterName) const override;

    int refreshProcedure();

private:
    bool executeStepInternal(const StepExecutionContainer &container) override;
    bool prepare(const StepExecutionContainer &container);
    bool isReady() const;
    bool navigate(const QJsonObject &request);
    void requestTargetVoltage(const QString &voltage);
    // Answers the request, or without one writes the status into the response attribute.
    void publishProcedureStatus(CommonDRELM::Devices::Interfaces::Request *request, bool success);
    void writeResponse(const QString &text);
    // The position of the device's running test, kept across the handler's remaking.
    void takeKeptPosition();
    void keepPosition(bool testRunning) const;

    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> m_procedureEntry;
    std::shared_ptr<CommonDRELM::Devices::DeviceRequestResponseProvider> m_provider;
    QString m_devicePath;
    // Read at every pass: the uuids of the catalogue's current cable and procedure, the device's
    // "start_stop_test".
    utils::KeptRead m_cableSelection;
    utils::KeptRead m_procedureSelection;
    utils::KeptRead m_testRunningValue;
    // Written at every pass while the selection holds no procedure; null where paths are not
    // kept.
    Bramlet::AppConfig::Interfaces::KeptPathInterface::Ptr m_response;
    QString m_procedureUuid;
    QString m_cableUuid;
    CommonDRELM::Data::Procedure m_procedure;
    bool m_testRunning = false;
    bool m_repeat = false;
    QJsonObject m_lastStatus;
    double m_maximumVoltage = -1.0;
};

} // namespace Measurement::StepTypes::General
