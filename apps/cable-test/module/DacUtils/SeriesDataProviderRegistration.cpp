/*
 * Builds the table that ties the names of the diagram data providers to the classes behind them,
 * and enters it into a repository. GetModuleSeriesDataProviders() makes the rows through one
 * template, so that a row needs no more than a class and its names. RegisterSeriesDataProviders()
 * then walks over the rows and hands names and creator over together. No state is kept between
 * calls; what is already registered is asked of the repository.
 */
#include "SeriesDataProviderRegistration.h"

#include <CommonDRELM/SeriesDataProvider/ActionOverviewAppDataProvider.h>
#include <CommonDRELM/SeriesDataProvider/AnnotationOverviewAppDataProvider.h>
#include <CommonDRELM/SeriesDataProvider/DrelmAppDataImageProvider.h>
#include <CommonDRELM/SeriesDataProvider/DrelmAppDataProvider.h>
#include <CommonDRELM/SeriesDataProvider/DrelmCosineRectangleProvider.h>
#include <CommonDRELM/SeriesDataProvider/DrelmSampleInformationProvider.h>
#include <CommonDRELM/SeriesDataProvider/QtUtAppDataProvider.h>
#include <CommonDRELM/SeriesDataProvider/QtUtOverviewAppDataProvider.h>

#include <SeriesDataProvider/DacAnalysisPeriodDataProvider.h>
#include <SeriesDataProvider/DacDoubleSideLocationMappingDataProvider.h>
#include <SeriesDataProvider/DacMeasurementPeriodDataProvider.h>
#include <SeriesDataProvider/DacPdCalibrationDataProvider.h>
#include <SeriesDataProvider/DacRawDataTimeProvider.h>
#include <SeriesDataProvider/DacTdrDataProvider.h>
#include <SeriesDataProvider/DacTestSummaryStatisticsDataProvider.h>

namespace DacUtils {

namespace {

template<typename Provider> SeriesDataProviderRow SeriesDataProviderRowOf(const QStringList &names)
{
    // The creator passes on the name that was asked for, so a class with several names can tell
    // them apart. A provider class therefore needs a constructor that takes a single QString.
    return {names, [](const QString &name) { return std::make_shared<Provider>(name); }};
}

} // namespace

QList<SeriesDataProviderRow> GetModuleSeriesDataProviders()
{
    using namespace CommonDRELM::SeriesDataProvider;
    namespace Dac = ::SeriesDataProvider;
    // The first name of a row stands for the whole row when it is registered. Put another name
    // first and the check for an earlier registration looks for that one instead. Further names
    // can be added behind it without changing the check.
    return {
        SeriesDataProviderRowOf<DrelmAppDataProvider>({QStringLiteral("drelmappdata")}),
        SeriesDataProviderRowOf<DrelmAppDataImageProvider>({QStringLiteral("drelmappdataimage")}),
        // The curves of the PD application's diagrams.
        SeriesDataProviderRowOf<DrelmCosineRectangleProvider>(
            {QStringLiteral("pdcosinerectangle")}),
        SeriesDataProviderRowOf<DrelmSampleInformationProvider>(
            {QStringLiteral("pdsampleinformation")}),
        SeriesDataProviderRowOf<QtUtAppDataProvider>({QStringLiteral("pdqtutdata")}),
        SeriesDataProviderRowOf<QtUtOverviewAppDataProvider>({QStringLiteral("pdqtutoverview")}),
        SeriesDataProviderRowOf<ActionOverviewAppDataProvider>(
            {QStringLiteral("pdactionoverview")}),
        SeriesDataProviderRowOf<AnnotationOverviewAppDataProvider>(
            {QStringLiteral("pdannotationoverview")}),
        SeriesDataProviderRowOf<Dac::DacRawDataProvider>(
            {QStringLiteral("dacrawdata"), QStringLiteral("dacshotdata")}),
        SeriesDataProviderRowOf<Dac::DacRawDataTimeProvider>(
            {QStringLiteral("dacrawdatatime"), QStringLiteral("dacshotdatatime")}),
        SeriesDataProviderRowOf<Dac::DacAnalysisPeriodDataProvider>(
            {QStringLiteral("dacanalysisperioddata"), QStringLiteral("dacanalysistvperioddata")}),
        SeriesDataProviderRowOf<Dac::DacMeasurementPeriodDataProvider>(
            {QStringLiteral("dacmeasurementperioddata"),
             QStringLiteral("dacmeasurementtvperioddata")}),
        SeriesDataProviderRowOf<Dac::DacTdrDataProvider>(
            {QStringLiteral("dactdrdata"), QStringLiteral("dactdrdampingdata"),
             QStringLiteral("dacanalysistdrdata"), QStringLiteral("dacanalysistdrdampingdata")}),
        SeriesDataProviderRowOf<Dac::DacPdCalibrationDataProvider>({QStringLiteral("dacpddata")}),
        SeriesDataProviderRowOf<Dac::DacTestSummaryStatisticsDataProvider>(
            {QStringLiteral("statisticsdata"), QStringLiteral("testproceduredata")}),
        SeriesDataProviderRowOf<Dac::DacDoubleSideLocationMappingDataProvider>(
            {QStringLiteral("doublesidelocationmappingdata"),
             QStringLiteral("dslocationmappingdata")})};
}

void RegisterSeriesDataProviders(
    const Shared::Diagrams::Interfaces::SeriesDataProviderRepositoryInterfacePtr &repository,
    const QList<SeriesDataProviderRow> &rows)
{
    if (!repository)
        return;
    for (const SeriesDataProviderRow &row : rows) {
        // The test for an empty row must come first, since first() may not be called on an empty
        // list. Later names are not looked up: a known "dacshotdata" alone doesn't hold back the
        // row that starts with "dacrawdata".
        if (row.names.isEmpty() || repository->isRegistered(row.names.first()))
            continue;
        repository->registerCreator(row.names, row.creator);
    }
}

} // namespace DacUtils
