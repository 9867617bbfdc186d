// The TDR and PD calibration curve providers on calibration entries of a measurement file: the
// recorded signal and its damping curve scaled to the saturation, the live and selected
// calibrations, and the time axis.
#include "ProviderTestSupport.h"

#include <SeriesDataProvider/DacPdCalibrationDataProvider.h>
#include <SeriesDataProvider/DacTdrDataProvider.h>

#include <CommonDRELM/Entries/Calibration/DacPdCalibrationV1.h>
#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacTdrDampingCurveInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <cmath>

namespace ProviderTests {
namespace {

using CommonDRELM::Entries::Calibration::DacPdCalibrationV1;
using CommonDRELM::Entries::Calibration::DacTdrCalibrationV1;
using SeriesDataProvider::DacPdCalibrationDataProvider;
using SeriesDataProvider::DacTdrDataProvider;

// 1000 recorded samples of 4000 (the maximum) at 0, 2000 at the start index 100 and 1 elsewhere;
// saturation 100, so the signal is drawn at 1/40 of its samples.
DacTdrCalibrationV1 TdrCalibration(const quint64 &startIndex, const double &alpha,
                                   const QVariant &sampleRate = 200000000.0)
{
    using namespace CommonDRELM::Entries::Results::Space2D;
    QVector<qint32> recorded(1000, 1);
    // Sample 0 holds the maximum and fixes the scale at 100 / 4000 = 1/40, while sample 100 gives
    // the height at which a damping curve from index 100 starts. Since the two differ, a curve
    // scaled by its own first sample would show.
    recorded[0] = 4000;
    recorded[100] = 2000;
    SampleInformationV1 signal;
    signal.setSampleData(recorded);
    DacTdrDampingCurveInformationV1 dampingCurve;
    dampingCurve.set(QStringLiteral("StartIndex"), startIndex);
    dampingCurve.set(QStringLiteral("DampingFactorAlpha"), alpha);
    DacTdrCalibrationV1 calibration;
    calibration.set(QStringLiteral("CalibrationData"), QVariant::fromValue(signal));
    calibration.set(QStringLiteral("DampingCurve"), QVariant::fromValue(dampingCurve));
    calibration.set(QStringLiteral("Saturation"), 100.0);
    // The rate is a QVariant so that a test can pass an empty one and store a calibration without
    // a sample rate.
    calibration.set(QStringLiteral("SampleRate"), sampleRate);
    return calibration;
}

// Holds one TDR calibration entry in the measurement file for each test. Tests append calibrations
// to it, and the providers find it by category and name, not by its uuid.
class CalibrationProviderTest : public ProviderTest
{
protected:
    void SetUp() override
    {
        ProviderTest::SetUp();
        tdr = fileEntry<DacTdrCalibrationV1>();
        // A fatal failure here keeps the test body from running, so the tests use the entry
        // without checking it again.
        ASSERT_TRUE(tdr);
    }
    QMap<QString, QVariant> tdrOptions() const
    {
        return {{QStringLiteral("classification"), DacTdrCalibrationV1::Category()},
                {QStringLiteral("name"), nameOf(tdr)}};
    }

    EntryPtr tdr;
};

TEST_F(CalibrationProviderTest, DampingCurveStartsAtTheFittedIndex)
{
    // The calibration is stored before the provider is initialized, so its points can be read at
    // once, without waiting for a refresh.
    AppendTestData(tdr, TdrCalibration(100, 0.01));
    DacTdrDataProvider provider(QStringLiteral("dactdrdampingdata"));
    ASSERT_TRUE(provider.initializeProvider(tdrOptions()));
    const QVector<QPointF> points = Points(provider);
    // The curve runs from the start index to the last sample: 1000 - 100 = 900 points.
    ASSERT_EQ(points.size(), 900);
    // 200 MHz: sample 100 lies at 0.5 us; A = 2000 / 40 = 50.
    EXPECT_DOUBLE_EQ(points.first().x(), 0.5);
    EXPECT_DOUBLE_EQ(points.first().y(), 50.0);
    // The time counts from sample 0 but the decay from the start index. For k = 10, x is 110 *
    // 0.005 = 0.55 us and y is 50 * exp(-0.1), about 45.2. The last k, 899, is sample 999.
    for (const int k : {1, 10, 899}) {
        EXPECT_DOUBLE_EQ(points.at(k).x(), (100 + k) * 0.005) << k;
        EXPECT_DOUBLE_EQ(points.at(k).y(), 50.0 * std::exp(-0.01 * k)) << k;
    }

    // The same entry under the other source name gives the recorded signal, which starts at sample
    // 0 whatever the start index is.
    DacTdrDataProvider signal(QStringLiteral("dactdrdata"));
    ASSERT_TRUE(signal.initializeProvider(tdrOptions()));
    const QVector<QPointF> recorded = Points(signal);
    ASSERT_EQ(recorded.size(), 1000);
    EXPECT_EQ(recorded.at(0), QPointF(0.0, 100.0));
    // Here the signal meets the first point of the damping curve: both use the same scale and the
    // same time axis.
    EXPECT_EQ(recorded.at(100), QPointF(0.5, 50.0));
    EXPECT_DOUBLE_EQ(recorded.at(999).y(), 1.0 / 40);
}

// A calibration that gives no curve still lets the provider initialize and shows as zero points.
// Initialization fails only for the options at the end, a missing name and an unknown source name.
TEST_F(CalibrationProviderTest, TdrCalibrationsThatCannotBeDrawn)
{
    struct Row
    {
        const char *name;
        DacTdrCalibrationV1 calibration;
        const char *source;
        int points;
    };
    DacTdrCalibrationV1 noSaturation = TdrCalibration(100, 0.01);
    noSaturation.set(QStringLiteral("Saturation"), QVariant());
    DacTdrCalibrationV1 zeroMaximum = TdrCalibration(100, 0.01);
    // The scale is the saturation divided by the largest sample, so ten samples of 0 would divide
    // by 0. No points are expected, rather than points at infinity.
    CommonDRELM::Entries::Results::Space2D::SampleInformationV1 flat;
    flat.setSampleData(QVector<qint32>(10, 0));
    zeroMaximum.set(QStringLiteral("CalibrationData"), QVariant::fromValue(flat));
    // The start index rows stand on both sides of the limit: 1000 samples leave 1000 - 999 = 1
    // point for index 999 and none for index 1000.
    const QList<Row> rows{
        {"start index beyond the samples", TdrCalibration(1000, 0.01), "dactdrdampingdata", 0},
        {"start index at the last sample", TdrCalibration(999, 0.01), "dactdrdampingdata", 1},
        {"no saturation", noSaturation, "dactdrdata", 0},
        {"maximum 0 would be infinite", zeroMaximum, "dactdrdata", 0},
        {"no sample rate is 105 MHz", TdrCalibration(0, 0.0, QVariant()), "dactdrdata", 1000}};
    for (const Row &row : rows) {
        // Each row gets an entry of its own, because a provider draws the newest calibration of
        // the entry it is given and rows sharing one would depend on their order.
        const EntryPtr entry = fileEntry<DacTdrCalibrationV1>();
        AppendTestData(entry, row.calibration);
        DacTdrDataProvider provider(QString::fromLatin1(row.source));
        ASSERT_TRUE(provider.initializeProvider(
            {{QStringLiteral("classification"), DacTdrCalibrationV1::Category()},
             {QStringLiteral("name"), nameOf(entry)}}))
            << row.name;
        EXPECT_EQ(Points(provider).size(), row.points) << row.name;
    }
    DacTdrDataProvider unnamed(QStringLiteral("dactdrdampingdata"));
    EXPECT_FALSE(unnamed.initializeProvider(
        {{QStringLiteral("classification"), DacTdrCalibrationV1::Category()}}));
    // The options are complete here, so only the source name can be the reason for the refusal.
    DacTdrDataProvider foreign(QStringLiteral("dactdrother"));
    EXPECT_FALSE(foreign.initializeProvider(tdrOptions()));
}

// The start indices 100, 200 and 300 leave 900, 800 and 700 points, so the number of points tells
// which calibration is drawn.
TEST_F(CalibrationProviderTest, LiveNamesFollowNewCalibrationsAndAnalysisNamesTheSelection)
{
    const QString first = AppendTestData(tdr, TdrCalibration(100, 0.01), 1000);
    const QString second = AppendTestData(tdr, TdrCalibration(200, 0.01), 2000);
    // The selection starts on the older calibration. A provider that ignored it and took the
    // newest would give 800 points instead of 900.
    const QString selection = attribute(QStringLiteral("tdr_selection"), first);

    DacTdrDataProvider live(QStringLiteral("dactdrdampingdata"));
    RefreshCount liveRefreshes(live);
    ASSERT_TRUE(live.initializeProvider(tdrOptions()));
    EXPECT_EQ(Points(live).size(), 800) << "the newest calibration";
    EXPECT_EQ(live.getLastDataTimeStamp(), 2000u);

    QMap<QString, QVariant> options = tdrOptions();
    DacTdrDataProvider selected(QStringLiteral("dacanalysistdrdampingdata"));
    RefreshCount selectedRefreshes(selected);
    // The same provider is initialized again below with the path added, so a refused attempt must
    // leave it usable.
    EXPECT_FALSE(selected.initializeProvider(options)) << "the selection path is missing";
    options.insert(QStringLiteral("selected_tdr_calibration_uuid"), selection);
    ASSERT_TRUE(selected.initializeProvider(options));
    EXPECT_EQ(Points(selected).size(), 900) << "the selected one from the start";

    const QString third = AppendTestData(tdr, TdrCalibration(300, 0.01), 3000);
    // The new calibration reaches the provider through a notification, so the test polls until the
    // curve has changed: 1000 - 300 = 700 points.
    EXPECT_TRUE(Eventually([&] { return Points(live).size() == 700; }));
    EXPECT_GE(liveRefreshes.value(), 1);

    ASSERT_TRUE(write(selection, second));
    ASSERT_TRUE(selectedRefreshes.reaches(1));
    // The selected calibration counts, not the newest: the third one is already stored and would
    // give 700.
    EXPECT_EQ(Points(selected).size(), 800);
    // The empty text keeps the drawn calibration; the next selection shows it was delivered.
    ASSERT_TRUE(write(selection, QString()));
    ASSERT_TRUE(write(selection, third));
    ASSERT_TRUE(selectedRefreshes.reaches(2));
    // Delivers what is still queued, so that a surplus refresh would be counted before the
    // comparison. The total stays at 2 only if neither the initialization, the third calibration
    // nor the empty text caused one.
    QCoreApplication::processEvents();
    EXPECT_EQ(selectedRefreshes.value(), 2);
    EXPECT_EQ(Points(selected).size(), 700);
}

// The maximum is the divisor of the pulse: a value is drawn at value * 100 / maximum. It is a
// QVariant so that a row can leave it out.
DacPdCalibrationV1 PdCalibration(const QVector<double> &pulse, const QVariant &maximum)
{
    DacPdCalibrationV1 calibration;
    calibration.set(QStringLiteral("CalibrationData"), QVariant::fromValue(pulse));
    calibration.set(QStringLiteral("SampleRate"), 200000000.0);
    calibration.set(QStringLiteral("Saturation"), 100.0);
    calibration.set(QStringLiteral("AbsoluteMaximumValue"), maximum);
    return calibration;
}

TEST_F(CalibrationProviderTest, PdCalibrationPulseInPercentOfSaturation)
{
    struct Row
    {
        const char *name;
        // A QVariant because the option is accepted both as a bool and as text.
        QVariant absolute;
        QVariant maximum;
        double y;
    };
    // With the maximum 8192 the pulse gives -4096 * 100 / 8192 = -50, or 50 as an absolute value.
    // With a divisor of 1 it gives -4096 * 100 = -409600.
    const QList<Row> rows{{"signed", false, 8192.0, -50.0},
                          {"absolute", true, 8192.0, 50.0},
                          {"absolute as text", QStringLiteral("true"), 8192.0, 50.0},
                          {"no maximum counts as 1", false, QVariant(), -409600.0},
                          {"maximum 0 counts as 1", false, 0.0, -409600.0}};
    QVector<double> pulse(1001, 0.0);
    // The one pulse is negative, so that signed and absolute values differ, and it is the last
    // sample, so a curve cut short would miss it.
    pulse[1000] = -4096.0;
    for (const Row &row : rows) {
        const EntryPtr entry = fileEntry<DacPdCalibrationV1>();
        DacPdCalibrationDataProvider provider(QStringLiteral("dacpddata"));
        RefreshCount refreshes(provider);
        ASSERT_TRUE(provider.initializeProvider(
            {{QStringLiteral("classification"), DacPdCalibrationV1::Category()},
             {QStringLiteral("name"), nameOf(entry)},
             {QStringLiteral("y_property_name"), QStringLiteral("CalibrationData")},
             {QStringLiteral("format"), QStringLiteral("y-only")},
             {QStringLiteral("use_absolute_values"), row.absolute}}))
            << row.name;
        // Unlike in the TDR tests the provider comes before the data: it initializes on an entry
        // without a calibration and becomes valid only when one is appended.
        EXPECT_FALSE(provider.isValid()) << row.name;
        AppendTestData(entry, PdCalibration(pulse, row.maximum));
        // The refresh is the sign that the appended calibration has arrived; reading the points
        // earlier could find none.
        ASSERT_TRUE(refreshes.reaches(1)) << row.name;
        const QVector<QPointF> points = Points(provider);
        ASSERT_EQ(points.size(), 1001) << row.name;
        // 200 MHz: sample 1000 lies at 5 us.
        EXPECT_DOUBLE_EQ(points.at(1000).x(), 5.0) << row.name;
        EXPECT_DOUBLE_EQ(points.at(1000).y(), row.y) << row.name;
    }
}

} // namespace
} // namespace ProviderTests
