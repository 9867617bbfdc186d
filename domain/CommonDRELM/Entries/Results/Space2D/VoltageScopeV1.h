#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV2.h>
#include <CommonDRELM/Entries/Results/Space2D/VoltageScopePropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Results::Space2D {

// One scope of the sampled test voltage: raw samples with their rate, and the hardware
// correction and calibration that scale them (a magnitude up to 1e-12 counts as unset).
class TRASTOR_EXPORT VoltageScopeV1 : public DataEntry
{
public:
    VoltageScopeV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    double sampleRate() const { return value(VoltageScopePropertyNames::SampleRate); }
    void setSampleRate(double value);
    SampleInformationV2 samples() const { return value(VoltageScopePropertyNames::Samples); }
    void setSamples(const SampleInformationV2 &value)
    {
        setValue(VoltageScopePropertyNames::Samples, value);
    }
    double hardwareCorrection() const
    {
        return value(VoltageScopePropertyNames::HardwareCorrection);
    }
    void setHardwareCorrection(double value);
    double calibration() const { return value(VoltageScopePropertyNames::Calibration); }
    void setCalibration(double value);
};

using VoltageScopeV1Ptr = std::shared_ptr<VoltageScopeV1>;
using VoltageScopeV1ConstPtr = std::shared_ptr<const VoltageScopeV1>;

} // namespace CommonDRELM::Entries::Results::Space2D

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::VoltageScopeV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::VoltageScopeV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::VoltageScopeV1ConstPtr)
