#pragma once

#include <CommonDRELM/Entries/Calibration/DacPdCalibrationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleData.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/MeasurementLogic/ResultMasking/PlainStepTypeProvider.h>

#include <QPair>
#include <QVector>

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}
namespace CommonDRELM::Devices {
class DeviceRequestResponseProvider;
}
namespace Utilities::Conversion {
class NamedConverter;
}

namespace Measurement::StepTypes::PdCalibration {

// After a calibration shot was stored: finds the two largest pulses of its PD channel, derives
// the calibration factor (target charge per mean pulse height) when the signal lies between 20 %
// and 90 % of full scale, and appends the evaluation to the device's live PD-calibration entry.
// Always NEXT; EXIT while a mode switch is asked for.
class EvaluatePdCalibration
    : public CommonDRELM::MeasurementLogic::ResultMasking::PlainStepTypeProvider
{
public:
    using Samples = QVector<CommonDRELM::Entries::Results::Space2D::SampleData>;
    using PeakList = QList<CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1>;

    EvaluatePdCalibration();
    ~EvaluatePdCalibration() override;

    CommonDRELM::Entries::Test::ShotV1 readShot(const QString &identifier);
    QPair<QString, double> getCalibrationTarget();
    static PeakList findCalibrationPeaks(const QVector<QPair<quint64, qint64>> &pulses,
                                         const Samples &samples, const double &trigger,
                                         const double &rate, const double &hardwareCorrection);
    // (ok, factor); (false, 1.0) with fewer than two peaks or a mean height of zero.
    static QPair<bool, double> calculateCalibrationFactor(const PeakList &peaks,
                                                          const double &target);
    // The sample of largest magnitude of each whole block; false for no samples or a block
    // size outside 1 .. count - 1.
    static bool decimateByAbsoluteMaximum(const Samples &samples, const int &blockSize,
                                          QVector<double> &decimated);

private:
    bool customInitialize() override;
    bool customStepLogic() override;

    // The shot that the storing step put into the global step result.
    QString storedShotIdentifier();
    // The device's shot entry, looked up again when the device changed.
    void followShotEntry(const QString &device);
    // The device's live calibration entry, created once; false when it cannot be.
    bool followCalibrationEntry(const QString &device);
    CommonDRELM::Entries::Calibration::DacPdCalibrationV1
    evaluateCalibration(const CommonDRELM::Entries::Test::ShotV1 &shot, const Samples &samples,
                        CommonDRELM::Devices::DeviceRequestResponseProvider &provider);

    std::shared_ptr<Utilities::Conversion::NamedConverter> m_targetConverter;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> m_shotEntry;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> m_calibrationEntry;
    double m_fullScale = 8192.0;
};

} // namespace Measurement::StepTypes::PdCalibration
