/*
 * Implements the second form of a stored PD period, which keeps its peaks directly as a vector and
 * takes finished statistics instead of computing them. The constructor declares each property with
 * a typed default, and the accessors reach them through the keys of PeriodPropertyNames, so
 * literal and key must spell a name alike. For the flags and the peaks, whose types differ from
 * the first form, the keys come from SecondVersion. setPeakData scales with the PD factors in the
 * entry, so these are set first.
 */
#include "CommonDRELM/Entries/Results/Space2D/PeriodV2.h"

#include "CommonDRELM/Entries/Results/Space2D/PeriodV1_p.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>

#include <QIcon>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<PeriodV2> PeriodV2Registration;

} // namespace

// The names as literals: a period is made for each one read from a block, and a literal costs
// no allocation.
PeriodV2::PeriodV2()
    : DataEntry(Guid(),
                {{QStringLiteral("StartTime"), qint64(0), false, QIcon(), QString()},
                 {QStringLiteral("EndTime"), qint64(0), false, QIcon(), QString()},
                 {QStringLiteral("SampleRate"), 0U, false, QIcon(), QString()},
                 {QStringLiteral("PdHardwareCorrection"), 0.0, false, QIcon(), QString()},
                 {QStringLiteral("PdCalibration"), 0.0, false, QIcon(), QString()},
                 {QStringLiteral("TvHardwareCorrection"), 0.0, false, QIcon(), QString()},
                 {QStringLiteral("TvCalibration"), 0.0, false, QIcon(), QString()},
                 {QStringLiteral("Flags"), 0U, false, QIcon(), QString()},
                 {QStringLiteral("Peaks"), QVariant::fromValue(QVector<PeakData>()), false, QIcon(),
                  QString()},
                 {QStringLiteral("MaximumIndex"), quint64(0), false, QIcon(), QString()},
                 {QStringLiteral("MaximumValue"), 0.0, false, QIcon(), QString()},
                 {QStringLiteral("MinimumIndex"), quint64(0), false, QIcon(), QString()},
                 {QStringLiteral("MinimumValue"), 0.0, false, QIcon(), QString()},
                 {QStringLiteral("AbsoluteMaximumIndex"), quint64(0), false, QIcon(), QString()},
                 {QStringLiteral("AbsoluteMaximumValue"), 0.0, false, QIcon(), QString()},
                 {QStringLiteral("AbsoluteMinimumIndex"), quint64(0), false, QIcon(), QString()},
                 {QStringLiteral("AbsoluteMinimumValue"), 0.0, false, QIcon(), QString()},
                 {QStringLiteral("Count"), quint64(0), false, QIcon(), QString()}})
{}

QString PeriodV2::Category()
{
    return QStringLiteral("drelm_pd_period");
}

QString PeriodV2::Version()
{
    return QStringLiteral("v2");
}

// Must stay different from the GUID of PeriodV1, since both share one category.
QString PeriodV2::Guid()
{
    return QStringLiteral("{F9B6F3F3-6C02-1014-8BAC-AE337F47A826}");
}

// The statistics must be those of these peaks in this order: the indices are stored as given and
// nothing is compared with the list.
bool PeriodV2::setPeakData(const QVector<PeakData> &peaks, const MinMaxCalculator<int> &statistics)
{
    // Here a factor counts as zero when its magnitude is at most 1e-12: 1e-13 is left out, 0.001
    // is applied.
    const double factor = PeriodAmplitudeFactor(*this, PeriodV2FactorIsZero);
    bool stored = StorePeriodExtremes(*this, statistics, factor);
    // Tried even when an extreme was refused, so a false result can leave the entry partly
    // updated.
    stored = setValue(PeriodPropertyNames::SecondVersion::Peaks, peaks) && stored;
    // Comes last because it depends on all the stores before it: five peaks give 5 when each store
    // was accepted and 0 when one was refused, so a reader going by the count finds no peaks in a
    // half-stored entry.
    stored =
        setValue(PeriodPropertyNames::Count, stored ? quint64(peaks.size()) : quint64(0)) && stored;
    return stored;
}

qint64 PeriodV2::startTime() const
{
    return value(PeriodPropertyNames::StartTime);
}

void PeriodV2::setStartTime(const qint64 value)
{
    setValue(PeriodPropertyNames::StartTime, value);
}

qint64 PeriodV2::endTime() const
{
    return value(PeriodPropertyNames::EndTime);
}

void PeriodV2::setEndTime(const qint64 value)
{
    setValue(PeriodPropertyNames::EndTime, value);
}

double PeriodV2::sampleRate() const
{
    return value(PeriodPropertyNames::SampleRate);
}

// The default is declared unsigned, but the value is passed and returned as double.
void PeriodV2::setSampleRate(const double value)
{
    setValue(PeriodPropertyNames::SampleRate, value);
}

double PeriodV2::pdHardwareCorrection() const
{
    return value(PeriodPropertyNames::PdHardwareCorrection);
}

void PeriodV2::setPdHardwareCorrection(const double value)
{
    setValue(PeriodPropertyNames::PdHardwareCorrection, value);
}

double PeriodV2::pdCalibration() const
{
    return value(PeriodPropertyNames::PdCalibration);
}

void PeriodV2::setPdCalibration(const double value)
{
    setValue(PeriodPropertyNames::PdCalibration, value);
}

double PeriodV2::tvHardwareCorrection() const
{
    return value(PeriodPropertyNames::TvHardwareCorrection);
}

void PeriodV2::setTvHardwareCorrection(const double value)
{
    setValue(PeriodPropertyNames::TvHardwareCorrection, value);
}

double PeriodV2::tvCalibration() const
{
    return value(PeriodPropertyNames::TvCalibration);
}

void PeriodV2::setTvCalibration(const double value)
{
    setValue(PeriodPropertyNames::TvCalibration, value);
}

uint PeriodV2::flags() const
{
    return value(PeriodPropertyNames::SecondVersion::Flags);
}

void PeriodV2::setFlags(const uint value)
{
    setValue(PeriodPropertyNames::SecondVersion::Flags, value);
}

// Returned by value, which shares the vector's data until one side changes it.
QVector<PeakData> PeriodV2::peaks() const
{
    return value(PeriodPropertyNames::SecondVersion::Peaks);
}

// Replaces the list alone and does not touch count or extremes; setPeakData is the call that keeps
// them in step.
void PeriodV2::setPeaks(const QVector<PeakData> &value)
{
    setValue(PeriodPropertyNames::SecondVersion::Peaks, value);
}

} // namespace CommonDRELM::Entries::Results::Space2D
