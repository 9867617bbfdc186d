#pragma once

#include <CommonDRELM/MeasurementLogic/ResultMasking/EventLoopStepTypeProvider.h>

#include <Shared/Conversion/UnitConversion/SiPrefix.h>

#include <QMap>
#include <QStringList>
#include <QVariant>

namespace Utilities {
class BindingNotificationWrapper;
}

namespace Measurement::StepTypes::Initialization {

// The step after the device mode switch of a measure mode: places the mode's starting
// parameters as requests on the device and waits until every request attribute has taken its
// value. NEXT and "ready" to the GUI side once all are taken; FAILED and "failed" when 5000 ms
// pass after the last write or acknowledgement with requests still open.
class DacInitializeMeasurement
    : public CommonDRELM::MeasurementLogic::ResultMasking::EventLoopStepTypeProvider
{
    Q_OBJECT

public:
    // The mode's parameters; the sample time goes apart, as value with its SI prefix.
    struct Parameters
    {
        QMap<QString, QVariant> values;
        double sampleTime = 0.0;
        Shared::Conversion::UnitConversion::SiPrefix sampleTimePrefix =
            Shared::Conversion::UnitConversion::NoPrefix;
    };

    DacInitializeMeasurement();
    ~DacInitializeMeasurement() override;

    void timeoutDetected() override;

protected:
    virtual Parameters parameters() = 0;
    // <device>/cal_attenuator_index, 15 when missing.
    int calibrationAttenuatorIndex();

private Q_SLOTS:
    void onRequestNotificationReceived(const QString &path, const QVariant &requestAnswer);

private:
    bool customStepLogic() override;
    void reportProgress(const QString &step, const QString &text);

    std::shared_ptr<Utilities::BindingNotificationWrapper> m_notifications;
    QStringList m_pendingRequestPaths;
};

} // namespace Measurement::StepTypes::Initialization
