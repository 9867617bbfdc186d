#pragma once

#include <CommonDRELM/Entries/Calibration/DacPdCalibrationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleData.h>
#include <CommonDRELM/MeasurementLogic/ResultMasking/EventLoopStepTypeProvider.h>

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QVector>

#include <memory>

namespace Analysis::Calculators {
class DacLiveReflectionCalculator;
class DacMeasurementStatisticsCalculator;
} // namespace Analysis::Calculators
namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}
namespace Utilities {
class NotificationWrapper;
namespace Conversion {
class NamedConverter;
}
} // namespace Utilities

namespace Measurement::StepTypes::General {

class ShotStorage;

// Once a shot is done: asks the device's raw-data retrieval for the shot's samples
// ("retrieve_data"), stores the shot when they came, and leaves {"shot", "status"} in the global
// variable "result" for the evaluation steps. NEXT once the answer came; no time-out of its own.
class DacRequestDataHandler
    : public CommonDRELM::MeasurementLogic::ResultMasking::EventLoopStepTypeProvider
{
    Q_OBJECT

public:
    using EntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;

    // The user setting <module>/dac/measurement/<KeptShotsSetting>: how many of the newest
    // shots, and of their raw data, the shot and raw-data entries keep loaded (at least one).
    // It takes effect for the entries that a shot is stored into next.
    static constexpr const char *KeptShotsSetting = "shots_kept_in_memory";
    static constexpr qint64 DefaultKeptShots = 5;

    DacRequestDataHandler();
    ~DacRequestDataHandler() override;

    void onNewDataResponse(const QVariant &value);
    QList<QPair<int, int>> getDeviceGatingPhaseRanges();

    // Stores the shot whose raw data the retrieval left under the identifier (ShotStorage::store).
    // The shot element's identifier; empty when nothing was stored.
    QString saveShotElement(const QString &dataIdentifier);
    // Replaces the PD samples in the gated phase ranges of each test-voltage period by noise
    // taken from the end of the shot.
    void
    applyDeviceGatingPhaseRanges(CommonDRELM::Entries::Results::Space2D::DacRawDataV1 &rawData);
    // The normal deviates of a gating: their mean and standard deviation, and the seed of their
    // generators. One seed gives one output.
    struct GatingNoise
    {
        quint32 seed = 0;
        double mean = 0.0;
        double deviation = 0.5;
    };
    // The gating's work on the PD samples: in each period between every second zero crossing,
    // the samples of each range of phase angles become a sample of the noise window before the
    // last crossing times the next deviate of the noise. Runs on the global thread pool as well.
    // False when nothing was gated.
    static bool GateSamples(QVector<CommonDRELM::Entries::Results::Space2D::SampleData> &samples,
                            const QVector<int> &crossings, const QList<QPair<int, int>> &ranges,
                            const GatingNoise &noise);
    QList<CommonDRELM::Entries::Calibration::DacPdCalibrationV1> getPdCalibrations();
    // The statistics sample that a repeated shot replaces, or -1 for a new one.
    int getStatisticsUpdateIndex();
    // The procedure position of a repeat when the calculator holds a sample there, else -1.
    static int StatisticsIndexFor(const bool &repeat, const int &stepIndex, const int &samples);

private:
    // The storing reads the step's context, converter, calculator and procedure status.
    friend class ShotStorage;

    bool customStepLogic() override;
    bool customInitialize() override;

    QJsonObject procedureStatus();

    std::unique_ptr<ShotStorage> m_shotStorage;
    std::shared_ptr<Utilities::NotificationWrapper> m_responseWatcher;
    QString m_requestIdentifier;
    std::shared_ptr<Utilities::Conversion::NamedConverter> m_targetVoltageConverter;
    std::shared_ptr<Analysis::Calculators::DacMeasurementStatisticsCalculator>
        m_statisticsCalculator;
    std::shared_ptr<Analysis::Calculators::DacLiveReflectionCalculator> m_liveReflectionCalculator;
    QList<QPair<int, int>> m_gatingPhaseRanges;
};

} // namespace Measurement::StepTypes::General
