#pragma once

#include <CommonDRELM/MeasurementLogic/ResultMasking/EventLoopStepTypeProvider.h>

namespace Utilities {
class NotificationWrapper;
namespace Conversion {
class NamedConverter;
}
} // namespace Utilities

namespace Measurement::StepTypes::TdrCalibration {

// Before each TDR calibration loop: derives the energy-criterion search time and the sample
// time that covers the estimated cable length from the device's TDR settings, and requests the
// sample time when the device's differs. NEXT once nothing is to be requested or the request
// attribute took the new value (no time limit).
class CheckTdrParameter
    : public CommonDRELM::MeasurementLogic::ResultMasking::EventLoopStepTypeProvider
{
    Q_OBJECT

public:
    CheckTdrParameter();
    ~CheckTdrParameter() override;

private Q_SLOTS:
    void onRequestNotificationReceived(const QString &requestAnswer);

private:
    bool customInitialize() override;
    bool customStepLogic() override;

    std::shared_ptr<Utilities::Conversion::NamedConverter> m_sampleTimeConverter;
    std::shared_ptr<Utilities::NotificationWrapper> m_requestWatcher;
};

} // namespace Measurement::StepTypes::TdrCalibration
