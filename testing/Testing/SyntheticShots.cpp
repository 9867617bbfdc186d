/*
 * Computes a decaying sine and a sparse pulse train of equal length from the spec, then packs them
 * from the inside out: samples into the raw data, raw data and device into the shot. The same spec
 * gives the same samples, as nothing is random.
 */
#include "SyntheticShots.h"

#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <cmath>

namespace Testing {

double SyntheticShotDecay(const SyntheticShotSpec &spec)
{
    // Half a period lasts 1 / (2f), so e^(-delta / 2f) = 1 - dampingFactor, solved for delta. The
    // defaults give -1000 * ln(0.95), about 51.3 per second. The factor must stay below 1 for the
    // logarithm to be finite.
    return -2.0 * spec.frequency * std::log(1.0 - spec.dampingFactor);
}

CommonDRELM::Entries::Test::ShotV1 MakeSyntheticShot(const SyntheticShotSpec &spec)
{
    using namespace CommonDRELM::Entries;
    // With the defaults 2.5 * 2e6 / 500 = 10000 samples.
    const int count = spec.samples > 0
                          ? int(spec.samples)
                          : int(std::lround(spec.periods * spec.sampleRate / spec.frequency));
    const double delta = SyntheticShotDecay(spec);
    QVector<qint32> voltage(count);
    for (int i = 0; i < count; ++i) {
        const double t = i / spec.sampleRate;
        // The phase is in radians. With the defaults sample 1000 is the first crest, a quarter
        // period in: 8000 * sqrt(0.95), rounded to 7797.
        voltage[i] = qint32(std::lround(spec.amplitude * std::exp(-delta * t) *
                                        std::sin(2.0 * M_PI * spec.frequency * t + spec.phase)));
    }
    QVector<qint32> pd(count, 0);
    for (int k = 0; k < spec.pulses.size(); ++k) {
        const int position = spec.firstPulse + k * spec.pulseSpacing;
        // Pulses past the end are dropped; the defaults place them at 100, 400, 700 and so on.
        if (position < count)
            pd[position] = spec.pulses.at(k);
    }

    Results::Space2D::SampleInformationV1 tv;
    tv.setSampleData(voltage);
    Results::Space2D::SampleInformationV1 partialDischarge;
    partialDischarge.setSampleData(pd);

    Results::Space2D::DacRawDataV1 rawData;
    rawData.set(QStringLiteral("SampleRate"), spec.sampleRate);
    rawData.set(QStringLiteral("TvCalibration"), 1.0);
    rawData.set(QStringLiteral("TvHardwareCorrection"), 1.0);
    rawData.set(QStringLiteral("PdCalibration"), spec.pdCalibration);
    rawData.set(QStringLiteral("PdHardwareCorrection"), spec.pdHardwareCorrection);
    rawData.set(QStringLiteral("SamplesTv"), QVariant::fromValue(tv));
    rawData.set(QStringLiteral("SamplesPd"), QVariant::fromValue(partialDischarge));

    Device::DacDeviceV1 device;
    device.set(QStringLiteral("Inductance"), spec.inductance);
    device.set(QStringLiteral("AdcResolution"), QVariant::fromValue(spec.adcResolution));

    Test::ShotV1 shot;
    shot.set(QStringLiteral("RawData"), QVariant::fromValue(rawData));
    shot.set(QStringLiteral("Device"), QVariant::fromValue(device));
    shot.set(QStringLiteral("TargetVoltage"), spec.targetVoltage);
    shot.set(QStringLiteral("CoreName"), spec.coreName);
    return shot;
}

} // namespace Testing
