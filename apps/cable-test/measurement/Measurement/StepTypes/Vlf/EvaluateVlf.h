#pragma once

#include <Measurement/StepTypes/utils/OverTimeEvaluation.h>
#include <Measurement/StepTypes/utils/TimeDataContainer.h>

#include <QElapsedTimer>

namespace Measurement::StepTypes::Vlf {

// Samples the VLF test voltage as the target voltage with the polarity of the present
// half-wave: a live detailed curve and a live overview for the display, and per test a detailed
// curve and an overview in the measurement storage. The detailed curves are drawn as ideal square
// wave; the overviews keep the real times of the readings.
class EvaluateVlf : public utils::OverTimeEvaluation
{
public:
    EvaluateVlf();
    ~EvaluateVlf() override;

private:
    bool customInitialize() override;
    qint64 defaultDetailedPublishingTime() const override;
    bool updateContainers() override;
    bool createDataElements(const QString &test) override;
    void finishCurves() override;
    double presentVoltage();
    double targetVoltage();

    std::shared_ptr<Utilities::Conversion::NamedConverter> m_voltageConverter;
    qint64 m_detailedPublishingTime = 100;
    double m_heldTargetVoltage = 0.0;
    QElapsedTimer m_heldTargetTimer;
    std::shared_ptr<utils::VlfTimeDataContainer> m_liveDetailed;
    std::shared_ptr<utils::VlfTimeDataContainer> m_liveOverview;
    std::shared_ptr<utils::VlfTimeDataContainer> m_testDetailed;
    std::shared_ptr<utils::VlfTimeDataContainer> m_testOverview;
};

} // namespace Measurement::StepTypes::Vlf
