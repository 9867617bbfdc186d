#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleData.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVector>

#include <memory>

namespace CommonDRELM::Entries::Results::Space2D {

// The raw samples of one shot: the PD and TV channels as nested sample entries, the sample rate,
// a hardware correction and a calibration factor per channel, and a comment.
class TRASTOR_EXPORT DacRawDataV1 : public DataEntry
{
public:
    DacRawDataV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    // Whether "SamplesTv" holds an entry whose "Count" is not 0.
    bool containsHighVoltageData() const;

    // The samples of a channel (SamplesPd or SamplesTv), kept as a pointer while measured and
    // read back from a file as the record; null when the channel holds none.
    std::shared_ptr<const SampleInformationV1>
    samples(const EntryPropertyKey<SampleInformationV1> &channel) const;
    // The sample values of the channel; empty when it holds none, with a warning when what it
    // holds does not decode. With decoded given, it tells whether there were samples to read and
    // the caller reports a failure.
    QVector<SampleData> sampleData(const EntryPropertyKey<SampleInformationV1> &channel,
                                   bool *decoded = nullptr) const;

    // The values the samples are scaled with. Without a value the sample rate is 105 MHz and
    // each factor 1.0; so is a value that is no number, with a warning. With converted given, it
    // tells whether the value was a number and the caller reports a failure.
    double sampleRate(bool *converted = nullptr) const;
    // A hardware correction or calibration factor of a channel.
    double factor(const EntryPropertyKey<double> &key, bool *converted = nullptr) const;
    double pdHardwareCorrection() const;
    double pdCalibration() const;
    double tvHardwareCorrection() const;
    double tvCalibration() const;

private:
    double numberOr(const EntryPropertyKey<double> &key, double fallback, bool *converted) const;
};

using DacRawDataV1Ptr = std::shared_ptr<DacRawDataV1>;
using DacRawDataV1ConstPtr = std::shared_ptr<const DacRawDataV1>;

} // namespace CommonDRELM::Entries::Results::Space2D

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DacRawDataV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DacRawDataV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DacRawDataV1ConstPtr)
