#include "AnalysisLayoutConstants.h"

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Entries/Test/DacTestSummaryV1.h>

namespace LayoutElements::Analysis {

namespace {

QMap<int, QStringList> BuildStatisticsNamesByMeasureMode()
{
    using namespace CommonDRELM::DAC;
    const QStringList all = CommonDRELM::Entries::Test::DacTestSummaryV1::GetStatisticsBaseNames();
    QMap<int, QStringList> names;
    names.insert(DacMeasurementMode, all);
    names.insert(DacExtCMeasurementMode, all);
    names.insert(LeakageCurrentMeasurementMode, QStringList());
    names.insert(TwoSideMeasurementMode, all);
    names.insert(VlfMeasurementMode, VlfStatisticsNames());
    names.insert(0, QStringList());
    return names;
}

// Built while the module loads, before any element exists.
[[maybe_unused]] const QMap<int, QStringList> &AnalysisStatisticsNamesAtLoad =
    StatisticsNamesByMeasureMode();

} // namespace

const QStringList &VlfStatisticsNames()
{
    static const QStringList names{QStringLiteral("QMax"), QStringLiteral("Temperature"),
                                   QStringLiteral("QNoiseLevel")};
    return names;
}

const QMap<int, QStringList> &StatisticsNamesByMeasureMode()
{
    static const QMap<int, QStringList> names = BuildStatisticsNamesByMeasureMode();
    return names;
}

const QStringList &PhaseNames()
{
    static const QStringList names{QStringLiteral("L1"), QStringLiteral("L2"),
                                   QStringLiteral("L3")};
    return names;
}

const QStringList &EditableCablePropertyNames()
{
    static const QStringList names{QStringLiteral("Name"), QStringLiteral("Length"),
                                   QStringLiteral("U0"), QStringLiteral("Velocity"),
                                   QStringLiteral("Topology")};
    return names;
}

} // namespace LayoutElements::Analysis
