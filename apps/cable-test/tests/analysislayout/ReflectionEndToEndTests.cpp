// The reflection view with the real reflection calculator: "Find Reflections" on synthetic
// single-sided shots, the calculator's responses and finished progress, the clustering.
#include "ReflectionTestSupport.h"

#include <Analysis/Calculators/DacReflectionCalculator.h>

#include <CommonDRELM/Entries/Results/DacResultProgressV1.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>

#include <QPushButton>
#include <QTest>

namespace ReflectionViewTests {
namespace {

// A 105 MHz shot with a negative pulse at sample 500 and its reflection 1250 samples later.
ShotV1 ReflectionEchoShot()
{
    // At 105 MHz the 1250 samples between the pulses are about 11.9 µs. The second pulse keeps the
    // sign of the first at half its height.
    return AnalysisTests::PulseShot({{500, -1000}, {1750, -500}});
}

using ReflectionEndToEndTest = ReflectionViewTest;

// The test plays each stage in order: it stores shots and their results, builds the calculator,
// clicks the button and passes the finished responses to the view. The results must be known
// before the click, so the test waits for them first.
TEST_F(ReflectionEndToEndTest, TenEchoShotsOfA1500MetreCableGiveOneClusterAt500Metres)
{
    QList<ShotSpec> specs;
    QList<ShotV1> values;
    // Both lists are filled in step, one spec and one value per round. All ten shots are alike,
    // which is why a single cluster is expected.
    for (int i = 0; i < 10; ++i) {
        specs << ShotSpec{QStringLiteral("shot%1").arg(i), QStringLiteral("L1")};
        values << ReflectionEchoShot();
    }
    open(specs, 1500.0, QStringLiteral("dac_mode"), values);

    const EntryPtr results = analysis->getMonitoredEntry(QStringLiteral("results"));
    for (const ShotSpec &spec : qAsConst(specs)) {
        CommonDRELM::Entries::Test::DacResultV1 result;
        result.set(QStringLiteral("ShotDataRef"), shotUuids[spec.uuid]);
        // The crossings part the shot into samples 0 to 1500 and 1500 to 3000, so the pulse at 500
        // lies in the first part and its reflection at 1750 in the second.
        result.set(QStringLiteral("ZeroCrossings"),
                   QVariant::fromValue(QVector<int>{0, 1500, 3000}));
        result.set(QStringLiteral("RawNoiseLevel"), 0);
        results->getManipulationInterface()->appendDataElement(
            quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
            QVariant::fromValue(result), Bramlet::Notification::PostCreate);
    }
    // Appending a result does not mean that the analysis knows it yet, so this polls until every
    // shot has one; a single missing shot keeps it waiting.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            for (const QString &uuid : qAsConst(shotUuids))
                if (!analysis->hasResultForShot(uuid))
                    return false;
            return true;
        },
        PellwickTests::cWaitMilliseconds));
    // The two rulers go to 0 and 360 before the search starts, so the band between them covers a
    // full turn.
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), analysisSetting({"phase_bands", "all", "first_ruler_pos"}), 0.0));
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), analysisSetting({"phase_bands", "all", "second_ruler_pos"}), 360.0));
    auto calculator =
        std::make_unique<Analysis::Calculators::DacReflectionCalculator>(context, name, nullptr);

    DacReflectionDiagram &diagram = show();
    QTest::mouseClick(diagram.findChild<QPushButton *>(QStringLiteral("btnPerformAnalysis")),
                      Qt::LeftButton);

    // The analysis overview's part: the finished progress hands its responses to the view.
    using CommonDRELM::Entries::Results::DacResultProgressV1;
    QStringList responses;
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            const auto elements =
                AnalysisTests::Elements(AppData()->getDataEntryInterface()->getDataEntryByName(
                    DacResultProgressV1::Category(), information.getTestUuid()));
            if (elements.isEmpty())
                return false;
            // The newest element alone is looked at, and its responses are taken only once it is
            // marked finished.
            const auto progress =
                AnalysisTests::ValueOf<CommonDRELM::Entries::Results::DacResultProgressV1Ptr>(
                    elements.last());
            if (!progress || !progress->get(QStringLiteral("Finished")).toBool())
                return false;
            responses = progress->get(QStringLiteral("ResponseUuids")).toStringList();
            return true;
        },
        PellwickTests::cWaitMilliseconds));
    diagram.onAnalysisFinished(responses);
    ASSERT_TRUE(Testing::WaitUntil([&] { return list("listReflectionWindows")->count() == 10; },
                                   PellwickTests::cWaitMilliseconds))
        << "windows " << diagram.getWindows().list.size() << ", responses " << responses.size();

    QSet<int> clusters;
    for (const auto &window : diagram.getWindows().list) {
        clusters.insert(window.clusterId);
        EXPECT_NEAR(window.location, 500.0, 1.0);
    }
    // The set holds each id once, so equality with {1} shows both that the windows share one
    // cluster and that its number is 1.
    EXPECT_EQ(clusters, QSet<int>{1});
    EXPECT_EQ(list("listDeactivatedReflectionWindows")->count(), 0);
    QVector<double> histogram;
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            // The vector is flat, an upper edge followed by a count for each bucket, so 25 buckets
            // give 50 numbers. The bucket ending at 540 m has index 8: its edge is at 16 and its
            // count at 17. Testing the size first keeps index 17 in range while the vector is
            // still short.
            histogram = lastVector(QStringLiteral("drelm_dac_reflection_histogram"));
            return histogram.size() == 50 && histogram[2 * 8 + 1] == 10.0;
        },
        PellwickTests::cWaitMilliseconds))
        << "the ten windows in the bucket of 500 m";
    ASSERT_EQ(histogram.size(), 50);
    // Bucket 9 spans (480, 540] of the 25 buckets of 60 m.
    EXPECT_EQ(histogram[2 * 8], 540.0);
    EXPECT_EQ(histogram[2 * 8 + 1], 10.0);

    // The view is hidden before the calculator goes, and both happen while the fixture's context
    // still exists.
    diagram.hide();
    calculator.reset();
}

} // namespace
} // namespace ReflectionViewTests
