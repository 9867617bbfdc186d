#pragma once

#include <CommonDRELM/Entries/Test/ResultValueNames.h>

#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>
#include <Shared/Layout/Orientation.h>

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

// The identifiers under which the module offers its analysis layout elements, and the lists the
// analysis views share. The lists are built once, when the module loads; the pattern's phase bands
// are read from its specification.
namespace LayoutElements::Analysis {

namespace Identifiers {
inline constexpr char DacAnalysisResultsWidget[] = "DacAnalysisResultsWidget";
inline constexpr char DacLocationMappingDiagram[] = "DacLocationMappingDiagram";
inline constexpr char DacReflectionFftDiagram[] = "DacReflectionFftDiagram";
inline constexpr char DacReflectionHistogramDiagram[] = "DacReflectionHistogramDiagram";
// "DacReflectionDiagram" is registered by the reflection view's own class.
} // namespace Identifiers

// The pattern diagram of a DAC test and the name its phase bands take below "phase_bands" (the
// bands are that name with "_1", "_2", ...).
inline constexpr char DacPatternSpecification[] = "DrelmDacPatternDiagram";
inline constexpr char DacPatternPhaseBandId[] = "phase_band";

// A phase band of the DAC pattern as its specification places it: the band's attribute path and
// its two default ruler positions in degrees.
struct PatternPhaseBand
{
    QString path;
    double first = 0.0;
    double second = 0.0;
};
// The DAC pattern's phase bands below the path at their default positions, the positions a band
// has while the pattern page was never opened; none without the repository or the specification.
QVector<PatternPhaseBand> DacPatternPhaseBands(
    const Shared::Diagrams::Interfaces::DiagramRepositoryInterfaceConstPtr &repository,
    const QString &bandsPath);

// The analysis instance an element serves: the last text of its orientation.
inline QString AnalysisInstanceName(const Shared::Layout::Orientation &orientation)
{
    return orientation.entryIdentification;
}

// The statistics a VLF test shows: QMax, Temperature, QNoiseLevel.
const QVector<CommonDRELM::Entries::Test::ResultValueKey> &VlfStatisticsQuantities();
// Measure mode (as int) to the statistics quantities a test of that mode shows; a mode that is
// not in the map has none.
const QMap<int, QVector<CommonDRELM::Entries::Test::ResultValueKey>> &
StatisticsQuantitiesByMeasureMode();
// The same as base names: "QMax", "Temperature", "QNoiseLevel".
const QStringList &VlfStatisticsNames();
// Measure mode (as int) to the statistics base names of its quantities.
const QMap<int, QStringList> &StatisticsNamesByMeasureMode();
// "L1", "L2", "L3".
const QStringList &PhaseNames();
// The cable properties the test overview edits.
const QStringList &EditableCablePropertyNames();

} // namespace LayoutElements::Analysis
