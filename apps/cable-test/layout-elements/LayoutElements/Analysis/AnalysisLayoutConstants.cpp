/*
 * Supplies the lists and measure-mode lookups that the analysis views share, and reads the default
 * phase bands out of the pattern diagram's specification. Each list sits in a function-local
 * static and is handed out by const reference, so callers share one instance that stays unchanged
 * once built. The name lists are derived from the quantity lists, which keeps the two in step for
 * a mode. Two namespace-scope references call the map accessors during static initialization, so
 * later calls only return finished maps. DacPatternPhaseBands() works differently: it caches
 * nothing and goes through the repository on each call.
 */
#include "AnalysisLayoutConstants.h"

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Entries/Test/DacTestSummaryV1.h>

#include <Shared/Diagrams/Interfaces/DiagramSpecificationLoaderInterface.h>
#include <Shared/Diagrams/Interfaces/ToolContainerSpecificationInterface.h>
#include <Shared/Diagrams/Specification/DiagramSpecification.h>
#include <Shared/Diagrams/Specification/RangeBandSpecification.h>
#include <Shared/Diagrams/Specification/ToolsSpecification.h>

namespace LayoutElements::Analysis {

namespace {

using AnalysisStatisticsQuantities = QVector<CommonDRELM::Entries::Test::ResultValueKey>;

// An empty entry and a missing mode both give an empty list through value(), but only a mode with
// an entry is found by contains() or by iteration, and so is carried over into the map of names.
QMap<int, AnalysisStatisticsQuantities> BuildStatisticsQuantitiesByMeasureMode()
{
    using namespace CommonDRELM::DAC;
    const AnalysisStatisticsQuantities &all =
        CommonDRELM::Entries::Test::DacTestSummaryV1::StatisticsQuantities();
    QMap<int, AnalysisStatisticsQuantities> quantities;
    quantities.insert(DacMeasurementMode, all);
    quantities.insert(DacExtCMeasurementMode, all);
    quantities.insert(LeakageCurrentMeasurementMode, {});
    quantities.insert(TwoSideMeasurementMode, all);
    quantities.insert(VlfMeasurementMode, VlfStatisticsQuantities());
    quantities.insert(0, {});
    return quantities;
}

// Keeps the order of the quantities, so a name and its quantity have the same index in their
// lists.
QStringList AnalysisStatisticsNames(const AnalysisStatisticsQuantities &quantities)
{
    QStringList names;
    for (const auto &quantity : quantities)
        names.append(quantity.name());
    return names;
}

// Built while the module loads, before any element exists.
[[maybe_unused]] const QMap<int, AnalysisStatisticsQuantities> &AnalysisStatisticsAtLoad =
    StatisticsQuantitiesByMeasureMode();
// Calls the names accessor, which fetches the quantities through their own accessor, so the order
// of these two definitions does not matter.
[[maybe_unused]] const QMap<int, QStringList> &AnalysisStatisticsNamesAtLoad =
    StatisticsNamesByMeasureMode();

} // namespace

const AnalysisStatisticsQuantities &VlfStatisticsQuantities()
{
    namespace Quantities = CommonDRELM::Entries::Test::ResultValues;
    static const AnalysisStatisticsQuantities quantities{Quantities::QMax, Quantities::Temperature,
                                                         Quantities::QNoiseLevel};
    return quantities;
}

const QMap<int, AnalysisStatisticsQuantities> &StatisticsQuantitiesByMeasureMode()
{
    // Initialized on the first call, which lets other static initializers use the map without
    // depending on the order of definitions.
    static const QMap<int, AnalysisStatisticsQuantities> quantities =
        BuildStatisticsQuantitiesByMeasureMode();
    return quantities;
}

const QStringList &VlfStatisticsNames()
{
    static const QStringList names = AnalysisStatisticsNames(VlfStatisticsQuantities());
    return names;
}

const QMap<int, QStringList> &StatisticsNamesByMeasureMode()
{
    static const QMap<int, QStringList> names = [] {
        QMap<int, QStringList> byMode;
        const auto &quantities = StatisticsQuantitiesByMeasureMode();
        // Modes with an empty quantity list are copied too, so both maps have the same keys.
        for (auto mode = quantities.cbegin(); mode != quantities.cend(); ++mode)
            byMode.insert(mode.key(), AnalysisStatisticsNames(mode.value()));
        return byMode;
    }();
    return names;
}

// Unlike the two maps, this list is not requested by the initializers above; it is built on first
// use.
const QStringList &PhaseNames()
{
    static const QStringList names{QStringLiteral("L1"), QStringLiteral("L2"),
                                   QStringLiteral("L3")};
    return names;
}

QVector<PatternPhaseBand> DacPatternPhaseBands(
    const Shared::Diagrams::Interfaces::DiagramRepositoryInterfaceConstPtr &repository,
    const QString &bandsPath)
{
    QVector<PatternPhaseBand> bands;
    // Reading a specification changes nothing the published pointer to const holds.
    const auto loader =
        repository
            ? std::const_pointer_cast<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>(
                  repository)
                  ->getSpecificationLoader()
            : nullptr;
    const auto specification =
        loader ? loader->getSpecification(QString::fromLatin1(DacPatternSpecification),
                                          {{QStringLiteral("%PHASEBANDBASEPATH%"), bandsPath},
                                           {QStringLiteral("%PHASEBANDID%"),
                                            QString::fromLatin1(DacPatternPhaseBandId)}})
               : nullptr;
    const auto tools = specification ? specification->getToolsSpecification() : nullptr;
    const auto container =
        tools ? tools->getToolContainerById(QStringLiteral("rangeband")) : nullptr;
    // Each step above passes null on, so this one check covers a null repository, loader,
    // specification, tools object or container, and the caller gets an empty list.
    if (!container)
        return bands;
    const QString basePath = QStringLiteral("appconfig_base_path");
    for (const auto &tool : container->getToolSpecifications()) {
        const auto band = std::dynamic_pointer_cast<
            const Shared::Diagrams::Specification::RangeBandSpecification>(tool);
        // A tool of another type becomes null in the cast and is skipped, as is a band without a
        // base path, since its path could not be filled. The remaining bands keep the container's
        // order.
        if (band && band->isOptionAvailable(basePath))
            bands.append(
                {band->getOptionById(basePath).toString(),
                 band->getOptionById(QStringLiteral("first_ruler_default_pos")).toDouble(),
                 band->getOptionById(QStringLiteral("second_ruler_default_pos")).toDouble()});
    }
    return bands;
}

const QStringList &EditableCablePropertyNames()
{
    static const QStringList names{QStringLiteral("Name"), QStringLiteral("Length"),
                                   QStringLiteral("U0"), QStringLiteral("Velocity"),
                                   QStringLiteral("Topology")};
    return names;
}

} // namespace LayoutElements::Analysis
