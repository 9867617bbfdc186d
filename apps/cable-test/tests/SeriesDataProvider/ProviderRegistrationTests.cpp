// The module's table of curve providers: every name that diagram specifications use makes its
// class with the source name the class runs on.
#include <DacUtils/SeriesDataProviderRegistration.h>

#include <SeriesDataProvider/DacAnalysisPeriodDataProvider.h>
#include <SeriesDataProvider/DacDoubleSideLocationMappingDataProvider.h>
#include <SeriesDataProvider/DacMeasurementPeriodDataProvider.h>
#include <SeriesDataProvider/DacPdCalibrationDataProvider.h>
#include <SeriesDataProvider/DacRawDataTimeProvider.h>
#include <SeriesDataProvider/DacTdrDataProvider.h>
#include <SeriesDataProvider/DacTestSummaryStatisticsDataProvider.h>

#include <gtest/gtest.h>

#include <functional>

namespace ProviderTests {
namespace {

using ProductPtr = Shared::Diagrams::Interfaces::SeriesDataProviderRepositoryInterface::ProductPtr;

// Gives a check instead of a bool, so the table can hold one per row although each row tests for
// another class. The cast gives null for a null product and for one of an unrelated class, so both
// count as false. A class derived from T passes too: DacRawDataTimeProvider would satisfy
// IsA<DacRawDataProvider>.
template<typename T> std::function<bool(const ProductPtr &)> IsA()
{
    return [](const ProductPtr &product) { return bool(std::dynamic_pointer_cast<T>(product)); };
}

// The product of the first row that names the provider; null when no row does.
ProductPtr CreateModuleProvider(const QString &name)
{
    // A row may list several names, so the creator is handed the requested one and not just called
    // for its row.
    for (const DacUtils::SeriesDataProviderRow &row : DacUtils::GetModuleSeriesDataProviders())
        if (row.names.contains(name))
            return row.creator(name);
    return nullptr;
}

TEST(CurveProviderRegistration, EveryNameMakesItsClassWithItsSource)
{
    using namespace SeriesDataProvider;
    struct Row
    {
        const char *name;
        std::function<bool(const ProductPtr &)> isExpectedClass;
        // What getSource() must return. It equals the name except for the two time names:
        // "dacrawdatatime" has to report "dacrawdata" and "dacshotdatatime" has to report
        // "dacshotdata".
        const char *source;
    };
    // Several names share a class, so the class check alone can't tell them apart; the source
    // column does that, for example between "dacrawdata" and "dacshotdata".
    const QList<Row> rows{
        {"dacrawdata", IsA<DacRawDataProvider>(), "dacrawdata"},
        {"dacshotdata", IsA<DacRawDataProvider>(), "dacshotdata"},
        {"dacrawdatatime", IsA<DacRawDataTimeProvider>(), "dacrawdata"},
        {"dacshotdatatime", IsA<DacRawDataTimeProvider>(), "dacshotdata"},
        {"dacanalysisperioddata", IsA<DacAnalysisPeriodDataProvider>(), "dacanalysisperioddata"},
        {"dacanalysistvperioddata", IsA<DacAnalysisPeriodDataProvider>(),
         "dacanalysistvperioddata"},
        {"dacmeasurementperioddata", IsA<DacMeasurementPeriodDataProvider>(),
         "dacmeasurementperioddata"},
        {"dacmeasurementtvperioddata", IsA<DacMeasurementPeriodDataProvider>(),
         "dacmeasurementtvperioddata"},
        {"dactdrdata", IsA<DacTdrDataProvider>(), "dactdrdata"},
        {"dactdrdampingdata", IsA<DacTdrDataProvider>(), "dactdrdampingdata"},
        {"dacanalysistdrdata", IsA<DacTdrDataProvider>(), "dacanalysistdrdata"},
        {"dacanalysistdrdampingdata", IsA<DacTdrDataProvider>(), "dacanalysistdrdampingdata"},
        {"dacpddata", IsA<DacPdCalibrationDataProvider>(), "dacpddata"},
        {"statisticsdata", IsA<DacTestSummaryStatisticsDataProvider>(), "statisticsdata"},
        {"testproceduredata", IsA<DacTestSummaryStatisticsDataProvider>(), "testproceduredata"},
        {"doublesidelocationmappingdata", IsA<DacDoubleSideLocationMappingDataProvider>(),
         "doublesidelocationmappingdata"},
        {"dslocationmappingdata", IsA<DacDoubleSideLocationMappingDataProvider>(),
         "dslocationmappingdata"}};
    for (const Row &row : rows) {
        const ProductPtr provider = CreateModuleProvider(QString::fromLatin1(row.name));
        // Fatal, because the lines below dereference the provider. The other checks let the loop
        // go on, so one run reports every row that differs, up to the first name without a
        // provider.
        ASSERT_TRUE(provider) << row.name;
        EXPECT_TRUE(row.isExpectedClass(provider)) << row.name;
        EXPECT_EQ(provider->getSource(), QString::fromLatin1(row.source)) << row.name;
        // Asked of a provider that has not been initialized, so the refresh signal must be on
        // offer from construction.
        EXPECT_TRUE(provider->hasRefreshSignal()) << row.name;
    }
}

} // namespace
} // namespace ProviderTests
