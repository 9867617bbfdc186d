#pragma once

#include <CommonDRELM/MeasurementLogic/ResultMasking/PlainStepTypeProvider.h>
#include <CommonDRELM/MovingAverageCalculator.h>
#include <CommonDRELM/StatisticsCalculator.h>

namespace Utilities::Conversion {
class NamedConverter;
}

namespace Measurement::StepTypes::utils {

// The common run of the steps that sample a running measurement into curves over time: it
// follows the begin, the end and the change of the current test, takes one sample per run and
// leaves the sequence with EXIT while a mode switch is asked for.
class OverTimeEvaluation
    : public CommonDRELM::MeasurementLogic::ResultMasking::PlainStepTypeProvider
{
public:
    OverTimeEvaluation();
    ~OverTimeEvaluation() override;

    // Milliseconds of the type parameters "detailed_publishing_time" and
    // "overview_publishing_time"; the default for a missing, unparsable or non-positive value.
    qint64 getDetailedPublishingTime() const;
    qint64 getOverviewPublishingTime() const;

protected:
    virtual qint64 defaultDetailedPublishingTime() const = 0;
    virtual bool updateContainers() = 0;
    virtual bool createDataElements(const QString &test) = 0;
    // A curve ends (test stopped or replaced): what it recorded is written.
    virtual void finishCurves();

    // Makes the time converter; false without provider.
    bool initializeTimeConverter();
    template<typename T> T readDevice(const QStringList &elements, const T &defaultValue);
    void updateExtremes(const double &value);
    void resetExtremes();

    std::shared_ptr<Utilities::Conversion::NamedConverter> m_timeConverter;
    bool m_running = false;
    QString m_currentTest;
    CommonDRELM::MovingAverageCalculator<double> m_movingAverage{5};
    CommonDRELM::MinMaxCalculator<double> m_extremes;

private:
    bool customStepLogic() override;
    qint64 publishingTime(const QString &parameter, const qint64 &defaultValue) const;
};

} // namespace Measurement::StepTypes::utils
