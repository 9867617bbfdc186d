#include "CommonDRELM/Entries/Results/Space2D/PeriodV1.h"

#include "CommonDRELM/Entries/Results/Space2D/PeriodV1_p.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/PdPeakInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodPropertyNames.h>
#include <CommonDRELM/StatisticsCalculator.h>

#include <QIcon>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<PeriodV1> PeriodV1Registration;

} // namespace

PeriodV1::PeriodV1()
    : DataEntry(Guid(),
                {{PeriodPropertyNames::StartTime, qint64(0), false, QIcon(), QString()},
                 {PeriodPropertyNames::EndTime, qint64(0), false, QIcon(), QString()},
                 {PeriodPropertyNames::SampleRate, 0U, false, QIcon(), QString()},
                 {PeriodPropertyNames::PdHardwareCorrection, 0.0, false, QIcon(), QString()},
                 {PeriodPropertyNames::PdCalibration, 0.0, false, QIcon(), QString()},
                 {PeriodPropertyNames::TvHardwareCorrection, 0.0, false, QIcon(), QString()},
                 {PeriodPropertyNames::TvCalibration, 0.0, false, QIcon(), QString()},
                 {PeriodPropertyNames::Flags, 0U, false, QIcon(), QString()},
                 {PeriodPropertyNames::Peaks, QVariant::fromValue(PdPeakInformationV1()), false,
                  QIcon(), QString()},
                 {PeriodPropertyNames::MaximumIndex, quint64(0), false, QIcon(), QString()},
                 {PeriodPropertyNames::MaximumValue, 0.0, false, QIcon(), QString()},
                 {PeriodPropertyNames::MinimumIndex, quint64(0), false, QIcon(), QString()},
                 {PeriodPropertyNames::MinimumValue, 0.0, false, QIcon(), QString()},
                 {PeriodPropertyNames::AbsoluteMaximumIndex, quint64(0), false, QIcon(), QString()},
                 {PeriodPropertyNames::AbsoluteMaximumValue, 0.0, false, QIcon(), QString()},
                 {PeriodPropertyNames::AbsoluteMinimumIndex, quint64(0), false, QIcon(), QString()},
                 {PeriodPropertyNames::AbsoluteMinimumValue, 0.0, false, QIcon(), QString()},
                 {PeriodPropertyNames::Count, quint64(0), false, QIcon(), QString()},
                 {PeriodPropertyNames::Average, 0.0, false, QIcon(), QString()}})
{}

PeriodV1::PeriodV1(const PeriodV1 &other) = default;

PeriodV1 &PeriodV1::operator=(const PeriodV1 &other) = default;

PeriodV1::~PeriodV1() = default;

QString PeriodV1::Category()
{
    return QStringLiteral("drelm_pd_period");
}

QString PeriodV1::Version()
{
    return QStringLiteral("v1");
}

QString PeriodV1::Guid()
{
    return QStringLiteral("{D2CAEB84-6BF5-1014-AF6E-D98614A04EF6}");
}

bool PeriodV1::setPeakData(const QVector<PeakData> &peaks)
{
    QVector<int> amplitudes;
    amplitudes.reserve(peaks.size());
    for (const PeakData &peak : peaks)
        amplitudes.append(int(peak.amplitude)); // a copy: the packed field may be misaligned
    const double factor = PeriodAmplitudeFactor(*this, PeriodV1FactorIsZero);
    PdPeakInformationV1 information;
    information.setPeakData(peaks);

    StatisticsCalculator<int> statistics;
    statistics.calculate(amplitudes);
    const MinMaxCalculator<int> &extremes = statistics.extremes();

    bool stored = true;
    const auto store = [this, &stored](const auto &key, const auto &value) {
        stored = setValue(key, value) && stored;
    };
    store(PeriodPropertyNames::Average, statistics.mean());
    store(PeriodPropertyNames::MaximumIndex, quint64(extremes.maximumIndex()));
    store(PeriodPropertyNames::MinimumIndex, quint64(extremes.minimumIndex()));
    store(PeriodPropertyNames::MaximumValue, double(extremes.maximum()) * factor);
    store(PeriodPropertyNames::MinimumValue, double(extremes.minimum()) * factor);
    store(PeriodPropertyNames::AbsoluteMaximumIndex, quint64(extremes.absoluteMaximumIndex()));
    store(PeriodPropertyNames::AbsoluteMinimumIndex, quint64(extremes.absoluteMinimumIndex()));
    store(PeriodPropertyNames::AbsoluteMaximumValue, double(extremes.absoluteMaximum()) * factor);
    store(PeriodPropertyNames::AbsoluteMinimumValue, double(extremes.absoluteMinimum()) * factor);
    store(PeriodPropertyNames::Peaks, information);
    return stored;
}

qint64 PeriodV1::startTime() const
{
    return value(PeriodPropertyNames::StartTime);
}

void PeriodV1::setStartTime(const qint64 value)
{
    setValue(PeriodPropertyNames::StartTime, value);
}

qint64 PeriodV1::endTime() const
{
    return value(PeriodPropertyNames::EndTime);
}

void PeriodV1::setEndTime(const qint64 value)
{
    setValue(PeriodPropertyNames::EndTime, value);
}

double PeriodV1::sampleRate() const
{
    return value(PeriodPropertyNames::SampleRate);
}

void PeriodV1::setSampleRate(const double value)
{
    setValue(PeriodPropertyNames::SampleRate, value);
}

double PeriodV1::pdHardwareCorrection() const
{
    return value(PeriodPropertyNames::PdHardwareCorrection);
}

void PeriodV1::setPdHardwareCorrection(const double value)
{
    setValue(PeriodPropertyNames::PdHardwareCorrection, value);
}

double PeriodV1::pdCalibration() const
{
    return value(PeriodPropertyNames::PdCalibration);
}

void PeriodV1::setPdCalibration(const double value)
{
    setValue(PeriodPropertyNames::PdCalibration, value);
}

double PeriodV1::tvHardwareCorrection() const
{
    return value(PeriodPropertyNames::TvHardwareCorrection);
}

void PeriodV1::setTvHardwareCorrection(const double value)
{
    setValue(PeriodPropertyNames::TvHardwareCorrection, value);
}

double PeriodV1::tvCalibration() const
{
    return value(PeriodPropertyNames::TvCalibration);
}

void PeriodV1::setTvCalibration(const double value)
{
    setValue(PeriodPropertyNames::TvCalibration, value);
}

int PeriodV1::flags() const
{
    return value(PeriodPropertyNames::Flags);
}

void PeriodV1::setFlags(const int value)
{
    setValue(PeriodPropertyNames::Flags, value);
}

PdPeakInformationV1 PeriodV1::peaks() const
{
    return value(PeriodPropertyNames::Peaks);
}

void PeriodV1::setPeaks(const PdPeakInformationV1 &value)
{
    setValue(PeriodPropertyNames::Peaks, value);
}

quint64 PeriodV1::maximumIndex() const
{
    return value(PeriodPropertyNames::MaximumIndex);
}

void PeriodV1::setMaximumIndex(const quint64 value)
{
    setValue(PeriodPropertyNames::MaximumIndex, value);
}

double PeriodV1::maximumValue() const
{
    return value(PeriodPropertyNames::MaximumValue);
}

void PeriodV1::setMaximumValue(const double value)
{
    setValue(PeriodPropertyNames::MaximumValue, value);
}

quint64 PeriodV1::minimumIndex() const
{
    return value(PeriodPropertyNames::MinimumIndex);
}

void PeriodV1::setMinimumIndex(const quint64 value)
{
    setValue(PeriodPropertyNames::MinimumIndex, value);
}

double PeriodV1::minimumValue() const
{
    return value(PeriodPropertyNames::MinimumValue);
}

void PeriodV1::setMinimumValue(const double value)
{
    setValue(PeriodPropertyNames::MinimumValue, value);
}

quint64 PeriodV1::absoluteMaximumIndex() const
{
    return value(PeriodPropertyNames::AbsoluteMaximumIndex);
}

void PeriodV1::setAbsoluteMaximumIndex(const quint64 value)
{
    setValue(PeriodPropertyNames::AbsoluteMaximumIndex, value);
}

double PeriodV1::absoluteMaximumValue() const
{
    return value(PeriodPropertyNames::AbsoluteMaximumValue);
}

void PeriodV1::setAbsoluteMaximumValue(const double value)
{
    setValue(PeriodPropertyNames::AbsoluteMaximumValue, value);
}

quint64 PeriodV1::absoluteMinimumIndex() const
{
    return value(PeriodPropertyNames::AbsoluteMinimumIndex);
}

void PeriodV1::setAbsoluteMinimumIndex(const quint64 value)
{
    setValue(PeriodPropertyNames::AbsoluteMinimumIndex, value);
}

double PeriodV1::absoluteMinimumValue() const
{
    return value(PeriodPropertyNames::AbsoluteMinimumValue);
}

void PeriodV1::setAbsoluteMinimumValue(const double value)
{
    setValue(PeriodPropertyNames::AbsoluteMinimumValue, value);
}

quint64 PeriodV1::count() const
{
    return value(PeriodPropertyNames::Count);
}

void PeriodV1::setCount(const quint64 value)
{
    setValue(PeriodPropertyNames::Count, value);
}

double PeriodV1::average() const
{
    return value(PeriodPropertyNames::Average);
}

void PeriodV1::setAverage(const double value)
{
    setValue(PeriodPropertyNames::Average, value);
}

} // namespace CommonDRELM::Entries::Results::Space2D
