#include "CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h"

#include <CommonDRELM/DataEntryRegisterFactory.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Calibration/CalibrationPropertyNames.h>
#include <CommonDRELM/Entries/FlagWord.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacTdrDampingCurveInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace CommonDRELM::Entries::Calibration {
namespace {

namespace TdrCalibrationNames = CalibrationPropertyNames::Tdr;

// Attenuation in dB of the gain settings 0 to 15.
constexpr std::array<int, 16> TdrCalibrationAttenuation = {-66, -60, -54, -48, -42, -36, -30, -24,
                                                           -18, -12, -6,  0,   4,   10,  16,  22};

// The widget functions first, then the type.
[[maybe_unused]] const DataEntryRegisterSelfRegistration<DacTdrCalibrationV1>
    DacTdrCalibrationV1WidgetsRegistration;
[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacTdrCalibrationV1>
    DacTdrCalibrationV1Registration;

} // namespace

DacTdrCalibrationV1::DacTdrCalibrationV1()
    : DataEntry(Guid(), TdrCalibrationNames::CalibrationData,
                TdrCalibrationNames::PdHardwareCorrection, TdrCalibrationNames::SampleRate,
                TdrCalibrationNames::Gain, TdrCalibrationNames::Saturation,
                TdrCalibrationNames::DampingCurve, TdrCalibrationNames::PeakDataSignal,
                TdrCalibrationNames::PeakDataReflection, TdrCalibrationNames::Flags)
{}

QString DacTdrCalibrationV1::Category()
{
    return QStringLiteral("drelm_dac_tdr_calibration");
}

QString DacTdrCalibrationV1::Version()
{
    return QStringLiteral("v1");
}

QString DacTdrCalibrationV1::Guid()
{
    return QStringLiteral("{D6837891-6BF4-1014-B9D9-CAD37E47A826}");
}

QString DacTdrCalibrationV1::FormatProperty(const DataEntryConstPtr &entry, const QString &name)
{
    if (!entry)
        return QString();
    const QVariant value = entry->get(name);
    if (name == TdrCalibrationNames::Gain.name()) {
        const int index = std::clamp(value.toInt(), 0, int(TdrCalibrationAttenuation.size()) - 1);
        const int decibels = TdrCalibrationAttenuation[std::size_t(index)];
        return QStringLiteral("%1 %2 dB")
            .arg(decibels < 0 ? QLatin1Char('-') : QLatin1Char('+'))
            .arg(std::abs(decibels));
    }
    if (name == TdrCalibrationNames::Saturation.name())
        return QStringLiteral("%1 %").arg(value.toDouble(), 0, 'f', 1);
    return DataEntry::FormatProperty(entry, name);
}

bool DacTdrCalibrationV1::isFlagSet(const Flags &flag) const
{
    return HasFlag(ReadFlagWord(*this, TdrCalibrationNames::Flags), flag);
}

bool DacTdrCalibrationV1::setFlag(const Flags &flag, const bool &on)
{
    return setFlags(WithFlag(ReadFlagWord(*this, TdrCalibrationNames::Flags), flag, on));
}

bool DacTdrCalibrationV1::setFlags(const uint &flags)
{
    return setValue(TdrCalibrationNames::Flags, flags);
}

Results::Space2D::SampleInformationV1 DacTdrCalibrationV1::calibrationData() const
{
    return value(TdrCalibrationNames::CalibrationData);
}

Results::Space2D::DacTdrDampingCurveInformationV1 DacTdrCalibrationV1::dampingCurve() const
{
    return value(TdrCalibrationNames::DampingCurve);
}

Results::Space2D::DacPeakInformationV1 DacTdrCalibrationV1::peakDataSignal() const
{
    return value(TdrCalibrationNames::PeakDataSignal);
}

} // namespace CommonDRELM::Entries::Calibration
