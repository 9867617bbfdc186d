#include "CommonDRELM/Entries/Results/Space2D/PeriodV2.h"

#include "CommonDRELM/Entries/Results/Space2D/PeriodV1_p.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>

#include <QIcon>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<PeriodV2> PeriodV2Registration;

} // namespace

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

PeriodV2::PeriodV2(const PeriodV2 &other) = default;

PeriodV2 &PeriodV2::operator=(const PeriodV2 &other) = default;

PeriodV2::~PeriodV2() = default;

QString PeriodV2::Category()
{
    return QStringLiteral("drelm_pd_period");
}

QString PeriodV2::Version()
{
    return QStringLiteral("v2");
}

QString PeriodV2::Guid()
{
    return QStringLiteral("{F9B6F3F3-6C02-1014-8BAC-AE337F47A826}");
}

bool PeriodV2::setPeakData(const QVector<PeakData> &peaks, const MinMaxCalculator<int> &statistics)
{
    const double factor = PeriodAmplitudeFactor(*this, PeriodV2FactorIsZero);
    bool stored = true;
    const auto store = [this, &stored](const char *name, const QVariant &value) {
        stored = set(QLatin1String(name), value) && stored;
    };
    store("MaximumIndex", quint64(statistics.maximumIndex()));
    store("MinimumIndex", quint64(statistics.minimumIndex()));
    store("MaximumValue", double(statistics.maximum()) * factor);
    store("MinimumValue", double(statistics.minimum()) * factor);
    store("AbsoluteMaximumIndex", quint64(statistics.absoluteMaximumIndex()));
    store("AbsoluteMinimumIndex", quint64(statistics.absoluteMinimumIndex()));
    store("AbsoluteMaximumValue", double(statistics.absoluteMaximum()) * factor);
    store("AbsoluteMinimumValue", double(statistics.absoluteMinimum()) * factor);
    store("Peaks", QVariant::fromValue(peaks));
    store("Count", stored ? quint64(peaks.size()) : quint64(0));
    return stored;
}

} // namespace CommonDRELM::Entries::Results::Space2D
