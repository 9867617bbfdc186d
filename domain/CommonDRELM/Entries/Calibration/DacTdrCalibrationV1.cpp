#include "CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/NestedEntryDefault.h>

#include <QIcon>
#include <QObject>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace CommonDRELM::Entries::Calibration {
namespace {

const QString TdrCalibrationGain = QStringLiteral("Gain");
const QString TdrCalibrationSaturation = QStringLiteral("Saturation");
const QString TdrCalibrationFlags = QStringLiteral("Flags");

// Attenuation in dB of the gain settings 0 to 15.
constexpr std::array<int, 16> TdrCalibrationAttenuation = {-66, -60, -54, -48, -42, -36, -30, -24,
                                                           -18, -12, -6,  0,   4,   10,  16,  22};

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacTdrCalibrationV1>
    DacTdrCalibrationV1Registration;

} // namespace

DacTdrCalibrationV1::DacTdrCalibrationV1()
    : DataEntry(
          Guid(),
          {{QStringLiteral("CalibrationData"),
            NestedEntryDefault("CommonDRELM::Entries::Results::Space2D::SampleInformationV1"),
            false, QIcon(), QString()},
           {QStringLiteral("PdHardwareCorrection"), 0.0, false, QIcon(), QString()},
           {QStringLiteral("SampleRate"), 0U, false, QIcon(), QString()},
           {TdrCalibrationGain, 0U, false, QIcon(), QString()},
           {TdrCalibrationSaturation, 0.0, false, QIcon(), QString()},
           {QStringLiteral("DampingCurve"),
            NestedEntryDefault(
                "CommonDRELM::Entries::Results::Space2D::DacTdrDampingCurveInformationV1"),
            false, QIcon(), QString()},
           {QStringLiteral("DacPeakDataSignal"),
            NestedEntryDefault("CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1"),
            false, QIcon(), QString()},
           {QStringLiteral("DacPeakDataReflection"),
            NestedEntryDefault("CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1"),
            false, QIcon(), QString()},
           {TdrCalibrationFlags, 0U, false, QIcon(), QString()}})
{
    customize(QStringLiteral("SampleRate"), QIcon(), [] { return QObject::tr("Samplerate"); });
    customize(TdrCalibrationGain, QIcon(), [] { return QObject::tr("Attenuation"); });
    customize(TdrCalibrationSaturation, QIcon(), [] { return QObject::tr("Relative Magnitude"); });
}

DacTdrCalibrationV1::DacTdrCalibrationV1(const DacTdrCalibrationV1 &other) = default;

DacTdrCalibrationV1 &DacTdrCalibrationV1::operator=(const DacTdrCalibrationV1 &other) = default;

DacTdrCalibrationV1::~DacTdrCalibrationV1() = default;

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
    if (name == TdrCalibrationGain) {
        const int index = std::clamp(value.toInt(), 0, int(TdrCalibrationAttenuation.size()) - 1);
        const int decibels = TdrCalibrationAttenuation[std::size_t(index)];
        return QStringLiteral("%1 %2 dB")
            .arg(decibels < 0 ? QLatin1Char('-') : QLatin1Char('+'))
            .arg(std::abs(decibels));
    }
    if (name == TdrCalibrationSaturation)
        return QStringLiteral("%1 %").arg(value.toDouble(), 0, 'f', 1);
    return DataEntry::FormatProperty(entry, name);
}

uint DacTdrCalibrationV1::flagWord() const
{
    const QVariant value = get(TdrCalibrationFlags);
    if (value.userType() == QMetaType::UInt)
        return value.toUInt();
    bool ok = false;
    const uint word = value.toUInt(&ok);
    return ok ? word : 0U;
}

bool DacTdrCalibrationV1::isFlagSet(const Flags &flag) const
{
    return (flagWord() & uint(flag)) == uint(flag);
}

bool DacTdrCalibrationV1::setFlag(const Flags &flag, const bool &on)
{
    const uint word = on ? (flagWord() | uint(flag)) : (flagWord() & ~uint(flag));
    return setFlags(word);
}

bool DacTdrCalibrationV1::setFlags(const uint &flags)
{
    return set(TdrCalibrationFlags, QVariant(flags));
}

} // namespace CommonDRELM::Entries::Calibration
