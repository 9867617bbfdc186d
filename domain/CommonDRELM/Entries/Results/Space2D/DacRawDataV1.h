#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Results::Space2D {

class SampleInformationV1;

// The raw samples of one shot: the PD and TV channels as nested sample entries, the sample rate,
// a hardware correction and a calibration factor per channel, and a comment.
class TRASTOR_EXPORT DacRawDataV1 : public DataEntry
{
public:
    DacRawDataV1();
    DacRawDataV1(const DacRawDataV1 &other);
    DacRawDataV1 &operator=(const DacRawDataV1 &other);
    ~DacRawDataV1() override;

    static QString Category();
    static QString Version();
    static QString Guid();

    // Whether "SamplesTv" holds an entry whose "Count" is not 0.
    bool containsHighVoltageData() const;

    SampleInformationV1 samplesPd() const;
    void setSamplesPd(const SampleInformationV1 &samples);
    SampleInformationV1 samplesTv() const;
    void setSamplesTv(const SampleInformationV1 &samples);
    double sampleRate() const { return value(RawDataPropertyNames::SampleRate); }
    void setSampleRate(double sampleRate)
    {
        setValue(RawDataPropertyNames::SampleRate, sampleRate);
    }
    double pdHardwareCorrection() const
    {
        return value(RawDataPropertyNames::PdHardwareCorrection);
    }
    void setPdHardwareCorrection(double correction)
    {
        setValue(RawDataPropertyNames::PdHardwareCorrection, correction);
    }
    double pdCalibration() const { return value(RawDataPropertyNames::PdCalibration); }
    void setPdCalibration(double calibration)
    {
        setValue(RawDataPropertyNames::PdCalibration, calibration);
    }
    double tvHardwareCorrection() const
    {
        return value(RawDataPropertyNames::TvHardwareCorrection);
    }
    void setTvHardwareCorrection(double correction)
    {
        setValue(RawDataPropertyNames::TvHardwareCorrection, correction);
    }
    double tvCalibration() const { return value(RawDataPropertyNames::TvCalibration); }
    void setTvCalibration(double calibration)
    {
        setValue(RawDataPropertyNames::TvCalibration, calibration);
    }
};

using DacRawDataV1Ptr = std::shared_ptr<DacRawDataV1>;
using DacRawDataV1ConstPtr = std::shared_ptr<const DacRawDataV1>;

} // namespace CommonDRELM::Entries::Results::Space2D

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DacRawDataV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DacRawDataV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DacRawDataV1ConstPtr)
