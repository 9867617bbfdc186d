#include "CommonDRELM/Entries/Results/Space2D/PeriodV1.h"

#include "CommonDRELM/Entries/Results/Space2D/PeriodV1_p.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/PdPeakInformationV1.h>
#include <CommonDRELM/StatisticsCalculator.h>

#include <QIcon>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<PeriodV1> PeriodV1Registration;

} // namespace

PeriodV1::PeriodV1()
    : DataEntry(Guid(),
                {{QStringLiteral("StartTime"), qint64(0), false, QIcon(), QString()},
                 {QStringLiteral("EndTime"), qint64(0), false, QIcon(), QString()},
                 {QStringLiteral("SampleRate"), 0U, false, QIcon(), QString()},
                 {QStringLiteral("PdHardwareCorrection"), 0.0, false, QIcon(), QString()},
                 {QStringLiteral("PdCalibration"), 0.0, false, QIcon(), QString()},
                 {QStringLiteral("TvHardwareCorrection"), 0.0, false, QIcon(), QString()},
                 {QStringLiteral("TvCalibration"), 0.0, false, QIcon(), QString()},
                 {QStringLiteral("Flags"), 0U, false, QIcon(), QString()},
                 {QStringLiteral("Peaks"), QVariant::fromValue(PdPeakInformationV1()), false,
                  QIcon(), QString()},
                 {QStringLiteral("MaximumIndex"), quint64(0), false, QIcon(), QString()},
                 {QStringLiteral("MaximumValue"), 0.0, false, QIcon(), QString()},
                 {QStringLiteral("MinimumIndex"), quint64(0), false, QIcon(), QString()},
                 {QStringLiteral("MinimumValue"), 0.0, false, QIcon(), QString()},
                 {QStringLiteral("AbsoluteMaximumIndex"), quint64(0), false, QIcon(), QString()},
                 {QStringLiteral("AbsoluteMaximumValue"), 0.0, false, QIcon(), QString()},
                 {QStringLiteral("AbsoluteMinimumIndex"), quint64(0), false, QIcon(), QString()},
                 {QStringLiteral("AbsoluteMinimumValue"), 0.0, false, QIcon(), QString()},
                 {QStringLiteral("Count"), quint64(0), false, QIcon(), QString()},
                 {QStringLiteral("Average"), 0.0, false, QIcon(), QString()}})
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
    const auto store = [this, &stored](const char *name, const QVariant &value) {
        stored = set(QLatin1String(name), value) && stored;
    };
    store("Average", statistics.mean());
    store("MaximumIndex", quint64(extremes.maximumIndex()));
    store("MinimumIndex", quint64(extremes.minimumIndex()));
    store("MaximumValue", double(extremes.maximum()) * factor);
    store("MinimumValue", double(extremes.minimum()) * factor);
    store("AbsoluteMaximumIndex", quint64(extremes.absoluteMaximumIndex()));
    store("AbsoluteMinimumIndex", quint64(extremes.absoluteMinimumIndex()));
    store("AbsoluteMaximumValue", double(extremes.absoluteMaximum()) * factor);
    store("AbsoluteMinimumValue", double(extremes.absoluteMinimum()) * factor);
    store("Peaks", QVariant::fromValue(information));
    return stored;
}

} // namespace CommonDRELM::Entries::Results::Space2D
