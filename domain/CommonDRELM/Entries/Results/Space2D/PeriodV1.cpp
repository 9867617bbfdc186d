/*
 * Implements the first form of a stored PD period, a DataEntry whose data sits in named properties
 * rather than in fields of its own. The constructor declares those properties and each setter
 * writes one of them. setPeakData does the real work: it turns a peak list into amplitude
 * statistics, scales the extremes by the PD factors already in the entry and stores them beside
 * the peaks. The factors must therefore be set before the peaks.
 */
#include "CommonDRELM/Entries/Results/Space2D/PeriodV1.h"

#include "CommonDRELM/Entries/Results/Space2D/PeriodV1_p.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/PdPeakInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodPropertyNames.h>
#include <CommonDRELM/StatisticsCalculator.h>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

// Nothing reads this object; it exists for its constructor, which runs during static
// initialisation.
[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<PeriodV1> PeriodV1Registration;

} // namespace

PeriodV1::PeriodV1()
    : DataEntry(Guid(), PeriodPropertyNames::StartTime, PeriodPropertyNames::EndTime,
                PeriodPropertyNames::SampleRate, PeriodPropertyNames::PdHardwareCorrection,
                PeriodPropertyNames::PdCalibration, PeriodPropertyNames::TvHardwareCorrection,
                PeriodPropertyNames::TvCalibration, PeriodPropertyNames::Flags,
                PeriodPropertyNames::Peaks, PeriodPropertyNames::MaximumIndex,
                PeriodPropertyNames::MaximumValue, PeriodPropertyNames::MinimumIndex,
                PeriodPropertyNames::MinimumValue, PeriodPropertyNames::AbsoluteMaximumIndex,
                PeriodPropertyNames::AbsoluteMaximumValue,
                PeriodPropertyNames::AbsoluteMinimumIndex,
                PeriodPropertyNames::AbsoluteMinimumValue, PeriodPropertyNames::Count,
                PeriodPropertyNames::Average)
{}

// PeriodV2 returns the same category, so only the version and the GUID tell the two forms apart.
QString PeriodV1::Category()
{
    return QStringLiteral("drelm_pd_period");
}

QString PeriodV1::Version()
{
    return QStringLiteral("v1");
}

// Static, because the constructor calls it before the DataEntry base exists.
QString PeriodV1::Guid()
{
    return QStringLiteral("{D2CAEB84-6BF5-1014-AF6E-D98614A04EF6}");
}

bool PeriodV1::setPeakData(const QVector<PeakData> &peaks)
{
    // One amplitude per peak in list order, so a position in this list is also the position of the
    // peak.
    QVector<int> amplitudes;
    amplitudes.reserve(peaks.size());
    for (const PeakData &peak : peaks)
        amplitudes.append(int(peak.amplitude)); // a copy: the packed field may be misaligned
    // Read from the entry as it stands now: a correction of 2.0 and a calibration of 0.5 give 1.0,
    // 0.0 and 3.0 give 3.0, and two zeros give 1.0.
    const double factor = PeriodAmplitudeFactor(*this, PeriodV1FactorIsZero);
    PdPeakInformationV1 information;
    information.setPeakData(peaks);

    StatisticsCalculator<int> statistics;
    statistics.calculate(amplitudes);
    // The extreme values are scaled, 40 with a factor of 0.5 being stored as 20.0, while their
    // indices are not.
    bool stored = StorePeriodExtremes(*this, statistics.extremes(), factor);
    // setValue stands left of the && so that it runs even after an earlier store was refused; one
    // refusal is enough to return false.
    stored = setValue(PeriodPropertyNames::Average, statistics.mean()) && stored;
    stored = setValue(PeriodPropertyNames::Peaks, information) && stored;
    return stored;
}

void PeriodV1::setStartTime(const qint64 value)
{
    setValue(PeriodPropertyNames::StartTime, value);
}

void PeriodV1::setEndTime(const qint64 value)
{
    setValue(PeriodPropertyNames::EndTime, value);
}

void PeriodV1::setSampleRate(const double value)
{
    setValue(PeriodPropertyNames::SampleRate, value);
}

// Stores the factor only; extremes already stored by setPeakData keep the old scale until it is
// called again.
void PeriodV1::setPdHardwareCorrection(const double value)
{
    setValue(PeriodPropertyNames::PdHardwareCorrection, value);
}

void PeriodV1::setPdCalibration(const double value)
{
    setValue(PeriodPropertyNames::PdCalibration, value);
}

void PeriodV1::setTvHardwareCorrection(const double value)
{
    setValue(PeriodPropertyNames::TvHardwareCorrection, value);
}

void PeriodV1::setTvCalibration(const double value)
{
    setValue(PeriodPropertyNames::TvCalibration, value);
}

void PeriodV1::setFlags(const int value)
{
    setValue(PeriodPropertyNames::Flags, value);
}

void PeriodV1::setMaximumIndex(const quint64 value)
{
    setValue(PeriodPropertyNames::MaximumIndex, value);
}

// Takes the value as final: the amplitude factor is applied in setPeakData, not here.
void PeriodV1::setMaximumValue(const double value)
{
    setValue(PeriodPropertyNames::MaximumValue, value);
}

void PeriodV1::setMinimumIndex(const quint64 value)
{
    setValue(PeriodPropertyNames::MinimumIndex, value);
}

void PeriodV1::setMinimumValue(const double value)
{
    setValue(PeriodPropertyNames::MinimumValue, value);
}

void PeriodV1::setAbsoluteMaximumIndex(const quint64 value)
{
    setValue(PeriodPropertyNames::AbsoluteMaximumIndex, value);
}

void PeriodV1::setAbsoluteMaximumValue(const double value)
{
    setValue(PeriodPropertyNames::AbsoluteMaximumValue, value);
}

void PeriodV1::setAbsoluteMinimumIndex(const quint64 value)
{
    setValue(PeriodPropertyNames::AbsoluteMinimumIndex, value);
}

void PeriodV1::setAbsoluteMinimumValue(const double value)
{
    setValue(PeriodPropertyNames::AbsoluteMinimumValue, value);
}

void PeriodV1::setCount(const quint64 value)
{
    setValue(PeriodPropertyNames::Count, value);
}

void PeriodV1::setAverage(const double value)
{
    setValue(PeriodPropertyNames::Average, value);
}

} // namespace CommonDRELM::Entries::Results::Space2D
