#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Calibration/CalibrationPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Calibration {

// A time-domain reflectometry calibration of a test set, with a flag word that records how it
// was made.
class TRASTOR_EXPORT DacTdrCalibrationV1 : public DataEntry
{
public:
    // Single bits of the "Flags" word.
    enum Flags : uint { ExtractedFromCurrentShot = 1, RecalculatedFromCurrentTdr = 2 };

    DacTdrCalibrationV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    // The default card titled "DacTdrCalibration"; no property is shown as a row. The search
    // fields are the base's.
    static DataEntryDisplayWidget *CreateEntryDisplayWidget(const ReaderPtr &reader,
                                                            const DataEntryConstPtr &entry,
                                                            const QString &text, QWidget *parent);
    // The sample rate through its unit, no field for the calibration data, the rest as text.
    static DataEntryPropertyDisplayWidget *
    CreatePropertyDisplayWidget(const ReaderPtr &reader, const DataEntryConstPtr &entry,
                                const QString &text, const QString &propertyName,
                                const bool &readOnly, QWidget *parent);
    // "Gain" as the signed attenuation ("- 66 dB" ... "+ 22 dB"), "Saturation" as a percentage
    // with one decimal; other properties as their value's text. Empty for a null entry.
    static QString FormatProperty(const DataEntryConstPtr &entry, const QString &name);

    Results::Space2D::SampleInformationV1 calibrationData() const;
    double pdHardwareCorrection() const
    {
        return value(CalibrationPropertyNames::Tdr::PdHardwareCorrection);
    }
    void setPdHardwareCorrection(double value)
    {
        setValue(CalibrationPropertyNames::Tdr::PdHardwareCorrection, value);
    }
    double sampleRate() const { return value(CalibrationPropertyNames::Tdr::SampleRate); }
    void setSampleRate(double value) { setValue(CalibrationPropertyNames::Tdr::SampleRate, value); }
    uint gain() const { return value(CalibrationPropertyNames::Tdr::Gain); }
    void setGain(uint value) { setValue(CalibrationPropertyNames::Tdr::Gain, value); }
    double saturation() const { return value(CalibrationPropertyNames::Tdr::Saturation); }
    void setSaturation(double value) { setValue(CalibrationPropertyNames::Tdr::Saturation, value); }
    Results::Space2D::DacTdrDampingCurveInformationV1 dampingCurve() const;
    Results::Space2D::DacPeakInformationV1 peakDataSignal() const;

    // Whether every bit of the flag is set; a word that cannot be read counts as 0.
    bool isFlagSet(const Flags &flag) const;
    bool setFlag(const Flags &flag, const bool &on);
    // Replaces the whole word.
    bool setFlags(const uint &flags);
};

using DacTdrCalibrationV1Ptr = std::shared_ptr<DacTdrCalibrationV1>;
using DacTdrCalibrationV1ConstPtr = std::shared_ptr<const DacTdrCalibrationV1>;

} // namespace CommonDRELM::Entries::Calibration

Q_DECLARE_METATYPE(CommonDRELM::Entries::Calibration::DacTdrCalibrationV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Calibration::DacTdrCalibrationV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Calibration::DacTdrCalibrationV1ConstPtr)
