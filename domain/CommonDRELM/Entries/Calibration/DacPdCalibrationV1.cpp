#include "CommonDRELM/Entries/Calibration/DacPdCalibrationV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/NestedEntryDefault.h>

#include <QIcon>
#include <QVector>

namespace CommonDRELM::Entries::Calibration {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacPdCalibrationV1>
    DacPdCalibrationV1Registration;

} // namespace

DacPdCalibrationV1::DacPdCalibrationV1()
    : DataEntry(Guid(),
                {{QStringLiteral("CalibrationData"), QVector<double>(), false, QIcon(), QString()},
                 {QStringLiteral("SampleRate"), 0U, false, QIcon(), QString()},
                 {QStringLiteral("PdHardwareCorrection"), 0.0, false, QIcon(), QString()},
                 {QStringLiteral("PdCalibration"), 0.0, false, QIcon(), QString()},
                 {QStringLiteral("Gain"), 0U, false, QIcon(), QString()},
                 {QStringLiteral("CalibrationStatus"), QString(), false, QIcon(), QString()},
                 {QStringLiteral("SignalInputLevel"), QString(), false, QIcon(), QString()},
                 {QStringLiteral("Saturation"), 0.0, false, QIcon(), QString()},
                 {QStringLiteral("AbsoluteMaximumValue"), 0.0, false, QIcon(), QString()},
                 {QStringLiteral("DacPeakData"),
                  NestedEntryDefault(
                      "QList<CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1>"),
                  false, QIcon(), QString()}})
{}

DacPdCalibrationV1::DacPdCalibrationV1(const DacPdCalibrationV1 &other) = default;

DacPdCalibrationV1 &DacPdCalibrationV1::operator=(const DacPdCalibrationV1 &other) = default;

DacPdCalibrationV1::~DacPdCalibrationV1() = default;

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

} // namespace CommonDRELM::Entries::Calibration
