/*
 * Runs the same checks on a curve-based and a raster-based series data provider. Two small probe
 * classes make the providers concrete, and a typed suite instantiates both tests once per probe.
 * The first test registers receivers through the interface, then refreshes the provider and a copy
 * of it, so the counters show which receiver is held and that the copy reaches it too. The second
 * follows the source name and the options through a copy and a later change.
 */
#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesCurveDataProvider.h>
#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesRasterDataProvider.h>

#include <gtest/gtest.h>

namespace DiagramsTests {
namespace {

using Shared::Diagrams::QwtRegion;
using Shared::Diagrams::Interfaces::SeriesDataProviderInterface;
using Utilities::Diagrams::SeriesDataProvider::utils::SeriesCurveDataProvider;
using Utilities::Diagrams::SeriesDataProvider::utils::SeriesRasterDataProvider;

// The least a concrete provider adds, with the protected helpers opened up.
class CurveProbe : public SeriesCurveDataProvider
{
public:
    CurveProbe(const QString &source, bool hasRefreshSignal)
        : SeriesCurveDataProvider(source, hasRefreshSignal)
    {}
    using SeriesCurveDataProvider::setOptions;
    using SeriesCurveDataProvider::triggerRefresh;

    // Fixed answers that make the class concrete; neither test reads them.
    bool initializeProvider(const QMap<QString, QVariant> &) override { return true; }
    bool isValid() const override { return true; }
    quint64 getLastDataTimeStamp() const override { return 0; }
    int getDataSamples(QVector<double> &, const QwtRegion &) const override { return 0; }
    QPointF readSamplePoint(const int &, const QVector<double> &) override { return {}; }
};

// Same shape as the curve probe, so that one test body compiles for both; it answers with a region
// from getRasterData where the curve probe has two sample methods.
class RasterProbe : public SeriesRasterDataProvider
{
public:
    RasterProbe(const QString &source, bool hasRefreshSignal)
        : SeriesRasterDataProvider(source, hasRefreshSignal)
    {}
    using SeriesRasterDataProvider::setOptions;
    using SeriesRasterDataProvider::triggerRefresh;

    bool initializeProvider(const QMap<QString, QVariant> &) override { return true; }
    bool isValid() const override { return true; }
    quint64 getLastDataTimeStamp() const override { return 0; }
    QwtRegion getRasterData(QImage &, const QwtRegion &) const override { return {}; }
};

// Holds no state: each test body builds its own provider from TypeParam, so nothing carries over
// between tests.
template<typename Probe> class SeriesDataProviderBase : public ::testing::Test
{};

using Probes = ::testing::Types<CurveProbe, RasterProbe>;
// A type added to Probes gets both tests. It needs a (QString, bool) constructor, a copy
// constructor, and public setOptions and triggerRefresh.
TYPED_TEST_SUITE(SeriesDataProviderBase, Probes);

// Receivers are registered by index (-1: an empty function) through the interface, as a series
// does; then one refresh is triggered on the provider and one on a copy of it.
struct RefreshCase
{
    const char *name;
    bool hasRefreshSignal;
    // Values index the two-element calls array, so 0 and 1 are the only receivers a row can name.
    QList<int> registrations;
    // Expected result of the last registration in the row, not of the earlier ones.
    bool lastRegistration;
    // Receiver expected to run on both refreshes; -1 equals neither index, so both counters must
    // stay at 0.
    int calledReceiver;
};

TYPED_TEST(SeriesDataProviderBase, KeepsOneReceiverThatItsCopiesShare)
{
    const QList<RefreshCase> cases{
        {"without refresh signal the receiver is refused", false, {0}, false, -1},
        {"no receiver: a refresh calls nothing", true, {}, true, -1},
        {"the second receiver replaces the first", true, {0, 1}, true, 1},
        {"an empty receiver clears the one held", true, {0, -1}, true, -1},
    };
    for (const RefreshCase &row : cases) {
        SCOPED_TRACE(row.name);
        TypeParam provider(QStringLiteral("Source"), row.hasRefreshSignal);
        SeriesDataProviderInterface &series = provider;
        EXPECT_EQ(series.hasRefreshSignal(), row.hasRefreshSignal);
        int calls[2] = {0, 0};
        // Starts as true because a row without registrations skips the loop and is compared with
        // this value.
        bool registered = true;
        for (int receiver : row.registrations) {
            // The index is captured by value because the loop variable is gone when the refresh
            // runs; the counters are captured by reference and outlive both refreshes.
            registered = series.registerRefreshSignalReceiver(
                receiver < 0 ? std::function<void()>()
                             : std::function<void()>([&calls, receiver] { ++calls[receiver]; }));
        }
        EXPECT_EQ(registered, row.lastRegistration);

        provider.triggerRefresh();
        for (int receiver : {0, 1})
            EXPECT_EQ(calls[receiver], receiver == row.calledReceiver ? 1 : 0) << receiver;

        // The counters are not reset, so a shared receiver goes from 1 to 2. For registrations {0,
        // 1} they read {0, 1} after the first refresh and {0, 2} after this one.
        const TypeParam copy(provider);
        copy.triggerRefresh();
        for (int receiver : {0, 1})
            EXPECT_EQ(calls[receiver], receiver == row.calledReceiver ? 2 : 0) << receiver;
        EXPECT_EQ(static_cast<const SeriesDataProviderInterface &>(copy).hasRefreshSignal(),
                  row.hasRefreshSignal);
    }
}

TYPED_TEST(SeriesDataProviderBase, KeepsSourceAndOptionsAndCopiesThem)
{
    TypeParam provider(QStringLiteral("Sine"), false);
    EXPECT_EQ(provider.getSource(), "Sine");
    EXPECT_TRUE(provider.getOptions().isEmpty());

    const QMap<QString, QVariant> options{{QStringLiteral("entry"), QStringLiteral("values")},
                                          {QStringLiteral("period"), 2.5}};
    provider.setOptions(options);
    EXPECT_EQ(provider.getOptions(), options);

    const TypeParam copy(provider);
    EXPECT_EQ(copy.getSource(), "Sine");
    EXPECT_EQ(copy.getOptions(), options);

    // Replaces the whole map instead of merging: two entries become one, and "entry" is gone. The
    // copy was taken before this call and must still hold both.
    provider.setOptions({{QStringLiteral("period"), 1}});
    EXPECT_EQ(provider.getOptions().size(), 1);
    EXPECT_EQ(copy.getOptions(), options);
}

} // namespace
} // namespace DiagramsTests
