#include "CommonDRELM/Entries/Calibration/DacPdCalibrationV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Calibration/CalibrationPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakInformationV1.h>

#include <QVector>

namespace CommonDRELM::Entries::Calibration {
namespace {

namespace PdCalibrationNames = CalibrationPropertyNames::Pd;

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacPdCalibrationV1>
    DacPdCalibrationV1Registration;

} // namespace

DacPdCalibrationV1::DacPdCalibrationV1()
    : DataEntry(Guid(), PdCalibrationNames::CalibrationData, PdCalibrationNames::SampleRate,
                PdCalibrationNames::PdHardwareCorrection, PdCalibrationNames::PdCalibration,
                PdCalibrationNames::Gain, PdCalibrationNames::CalibrationStatus,
                PdCalibrationNames::SignalInputLevel, PdCalibrationNames::Saturation,
                PdCalibrationNames::AbsoluteMaximumValue, PdCalibrationNames::PeakData)
{}

QString DacPdCalibrationV1::Category()
{
    return QStringLiteral("drelm_dac_pd_calibration");
}

QString DacPdCalibrationV1::LiveCategory()
{
    return QStringLiteral("drelm_dac_pd_calibration_live");
}

QString DacPdCalibrationV1::Version()
{
    return QStringLiteral("v1");
}

QString DacPdCalibrationV1::Guid()
{
    return QStringLiteral("{981A1445-6BF4-1014-AC87-BED17E47A826}");
}

QList<Results::Space2D::DacPeakInformationV1> DacPdCalibrationV1::peakData() const
{
    return value(PdCalibrationNames::PeakData);
}

} // namespace CommonDRELM::Entries::Calibration
