#pragma once

#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <QString>
#include <QVector>

namespace Testing {

// A DAC shot with known answers: "SamplesTv" holds A e^(-delta t) sin(2 pi f t + phase) with
// delta chosen so that one half wave decays by the damping factor (1 - e^(-delta / 2f)),
// "SamplesPd" holds single-sample pulses of the given levels, spacing samples apart from
// firstPulse on, zero elsewhere.
struct SyntheticShotSpec
{
    double sampleRate = 2e6;
    double frequency = 500.0;
    double dampingFactor = 0.05;
    // Length in periods of the test voltage, unless samples is given.
    double periods = 2.5;
    quint64 samples = 0;
    double amplitude = 8000.0;
    double phase = 0.0;
    double targetVoltage = 20.0;
    double inductance = 0.99;
    quint8 adcResolution = 14;
    QVector<qint32> pulses;
    int firstPulse = 100;
    int pulseSpacing = 300;
    double pdHardwareCorrection = 1.0;
    double pdCalibration = 1.0;
    QString coreName = QStringLiteral("L1");
};

// The decay rate delta (1/s) of the spec's test voltage.
double SyntheticShotDecay(const SyntheticShotSpec &spec);

CommonDRELM::Entries::Test::ShotV1 MakeSyntheticShot(const SyntheticShotSpec &spec);

} // namespace Testing
