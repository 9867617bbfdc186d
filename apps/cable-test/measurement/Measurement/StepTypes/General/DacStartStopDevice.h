#pragma once

#include <CommonDRELM/MeasurementLogic/ResultMasking/EventLoopStepTypeProvider.h>

#include <QJsonObject>
#include <QTimer>

#include <memory>

namespace Utilities {
class NotificationWrapper;
}

namespace Measurement::StepTypes::General {

// Starts or stops the test set with "start_stop_measurement" (type parameter "measure_type":
// "stop", "calibration", "measurement" or "manual_trigger"). A refused answer is sent again
// after 10 ms; the third refusal in a row gives FAILED, counted across runs until a request is
// accepted. With "use_abort_check" the run leaves its sequence on a mode-switch request; with
// "create_controller_request_data" each answer is reported to the GUI side.
class DacStartStopDevice
    : public CommonDRELM::MeasurementLogic::ResultMasking::EventLoopStepTypeProvider
{
    Q_OBJECT

public:
    DacStartStopDevice();
    ~DacStartStopDevice() override;

    // The validated "measure_type"; empty and ok false for any other text.
    QString getMeasurementType(bool &ok) const;

private Q_SLOTS:
    void onRetryTimeOut();

private:
    bool customStepLogic() override;
    void setResult(const QString &result, const bool &finished) override;

    void sendRequest();
    // A stop clears the error the test set holds: the error is read first, and the stop goes
    // once its answer came (or after a bound), so that one raised since the last status (a
    // transfer holds the status polls back) is seen.
    void readErrorThenStop();
    void finishRequest(const QVariant &response);
    // Nothing of a run acts after it ended: no retry, no answer.
    void endRun();

    std::shared_ptr<Utilities::NotificationWrapper> m_responseWatcher;
    std::shared_ptr<Utilities::NotificationWrapper> m_errorWatcher;
    bool m_errorRead = false;
    QTimer m_retryTimer;
    quint64 m_retryCount = 0;
    bool m_running = false;
};

} // namespace Measurement::StepTypes::General
