#pragma once

#include <Measurement/StepTypes/utils/OverTimeEvaluation.h>
#include <Measurement/StepTypes/utils/TimeDataContainer.h>

namespace Measurement::StepTypes::LeakageCurrent {

// Samples the leakage current (microamperes at the device, stored in amperes) into a detailed
// curve of the last minute and an overview of the largest magnitude per overview interval,
// both in the current measurement storage.
class EvaluateLeakageCurrent : public utils::OverTimeEvaluation
{
public:
    EvaluateLeakageCurrent();
    ~EvaluateLeakageCurrent() override;

private:
    bool customInitialize() override;
    qint64 defaultDetailedPublishingTime() const override;
    bool updateContainers() override;
    bool createDataElements(const QString &test) override;

    std::shared_ptr<utils::LeakageCurrentTimeDataContainer> m_detailed;
    std::shared_ptr<utils::LeakageCurrentTimeDataContainer> m_overview;
};

} // namespace Measurement::StepTypes::LeakageCurrent
