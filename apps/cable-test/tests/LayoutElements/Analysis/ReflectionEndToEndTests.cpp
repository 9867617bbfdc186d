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
    return AnalysisTests::PulseShot({{500, -1000}, {1750, -500}});
}

class ReflectionEndToEndTest : public ReflectionViewTest
{
protected:
    // Results of the first period [0, 3000] without noise (the search takes every pulse), once
    // the context knows them.
    void postResults(const QList<ShotSpec> &specs)
    {
        const EntryPtr results = analysis->getMonitoredEntry(QStringLiteral("results"));
        for (const ShotSpec &spec : specs) {
            CommonDRELM::Entries::Test::DacResultV1 result;
            result.set(QStringLiteral("ShotDataRef"), shotUuids[spec.uuid]);
            result.set(QStringLiteral("ZeroCrossings"),
                       QVariant::fromValue(QVector<int>{0, 1500, 3000}));
            result.set(QStringLiteral("RawNoiseLevel"), 0);
            results->getManipulationInterface()->appendDataElement(
                quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
                QVariant::fromValue(result), Bramlet::Notification::PostCreate);
        }
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                for (const QString &uuid : qAsConst(shotUuids))
                    if (!analysis->hasResultForShot(uuid))
                        return false;
                return true;
            },
            PellwickTests::cWaitMilliseconds));
    }

    // "Find Reflections" over the whole period with the real calculator, up to the clustering
    // of all its responses.
    void findReflections(DacReflectionDiagram &diagram)
    {
        ASSERT_TRUE(Testing::CreateAttribute(
            AppConfig(), analysisSetting({"phase_bands", "all", "first_ruler_pos"}), 0.0));
        ASSERT_TRUE(Testing::CreateAttribute(
            AppConfig(), analysisSetting({"phase_bands", "all", "second_ruler_pos"}), 360.0));
        if (!calculator)
            calculator = std::make_unique<Analysis::Calculators::DacReflectionCalculator>(
                context, name, nullptr);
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
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                return diagram.getWindows().list.size() == responses.size() &&
                       list("listReflectionWindows")->count() +
                               list("listDeactivatedReflectionWindows")->count() ==
                           responses.size();
            },
            PellwickTests::cWaitMilliseconds))
            << "windows " << diagram.getWindows().list.size() << ", responses " << responses.size();
    }

    // The histogram of the 25 buckets of 60 m once the bucket of 500 m counts that many windows;
    // the last one seen when the wait ends.
    QVector<double> histogramCounting(const double count) const
    {
        QVector<double> histogram;
        Testing::WaitUntil(
            [&] {
                histogram = lastVector(QStringLiteral("drelm_dac_reflection_histogram"));
                return histogram.size() == 50 && histogram[2 * 8 + 1] == count;
            },
            PellwickTests::cWaitMilliseconds);
        return histogram;
    }

    void TearDown() override
    {
        calculator.reset();
        ReflectionViewTest::TearDown();
    }

    std::unique_ptr<Analysis::Calculators::DacReflectionCalculator> calculator;
};

TEST_F(ReflectionEndToEndTest, TenEchoShotsOfA1500MetreCableGiveOneClusterAt500Metres)
{
    QList<ShotSpec> specs;
    QList<ShotV1> values;
    for (int i = 0; i < 10; ++i) {
        specs << ShotSpec{QStringLiteral("shot%1").arg(i), QStringLiteral("L1")};
        values << ReflectionEchoShot();
    }
    open(specs, 1500.0, QStringLiteral("dac_mode"), values);
    ASSERT_NO_FATAL_FAILURE(postResults(specs));
    DacReflectionDiagram &diagram = show();
    ASSERT_NO_FATAL_FAILURE(findReflections(diagram));
    EXPECT_EQ(list("listReflectionWindows")->count(), 10);

    QSet<int> clusters;
    for (const auto &window : diagram.getWindows().list) {
        clusters.insert(window.clusterId);
        EXPECT_NEAR(window.location, 500.0, 1.0);
    }
    EXPECT_EQ(clusters, QSet<int>{1});
    EXPECT_EQ(list("listDeactivatedReflectionWindows")->count(), 0);
    const QVector<double> histogram = histogramCounting(10.0);
    ASSERT_EQ(histogram.size(), 50);
    // Bucket 9 spans (480, 540] of the 25 buckets of 60 m.
    EXPECT_EQ(histogram[2 * 8], 540.0);
    EXPECT_EQ(histogram[2 * 8 + 1], 10.0);
    diagram.hide();
}

// Every window starts as a signal event and takes part in the clustering, whatever the voltage of
// its shot; the operator moves windows to the noise events and back.
TEST_F(ReflectionEndToEndTest, EveryWindowIsClusteredAndTheOperatorMovesWindowsBothWays)
{
    QList<ShotSpec> specs;
    QList<ShotV1> values;
    const auto add = [&](const QString &kind, const int count, const double targetVoltage) {
        for (int i = 0; i < count; ++i) {
            specs << ShotSpec{kind + QString::number(i), QStringLiteral("L1"), true, targetVoltage};
            values << ReflectionEchoShot();
        }
    };
    // Five shots alone make no cluster; with the five at "1.00 V", what a test set reports for a
    // shot at 0 kV, they do.
    add(QStringLiteral("discharge"), 5, 10.0);
    add(QStringLiteral("zero-kilovolts"), 5, 0.001);
    open(specs, 1500.0, QStringLiteral("dac_mode"), values);
    ASSERT_NO_FATAL_FAILURE(postResults(specs));
    DacReflectionDiagram &diagram = show();
    ASSERT_NO_FATAL_FAILURE(findReflections(diagram));
    QListWidget *signal = list("listReflectionWindows");
    QListWidget *noise = list("listDeactivatedReflectionWindows");
    EXPECT_EQ(signal->count(), 10);
    EXPECT_EQ(noise->count(), 0);
    for (const auto &window : diagram.getWindows().list)
        EXPECT_EQ(window.clusterId, 1);

    const auto move = [&](QListWidget *from, const char *button, const int count) {
        from->clearSelection();
        for (int row = 0; row < count; ++row)
            from->item(row)->setSelected(true);
        QTest::mouseClick(diagram.findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    };
    move(signal, "btnRemoveReflectionWindow", 3);
    EXPECT_EQ(signal->count(), 7);
    EXPECT_EQ(noise->count(), 3);
    EXPECT_EQ(histogramCounting(7.0).value(2 * 8 + 1), 7.0) << "only the signal events";
    move(noise, "btnRestoreReflectionWindow", 3);
    EXPECT_EQ(signal->count(), 10);
    EXPECT_EQ(noise->count(), 0);
    diagram.hide();
}

} // namespace
} // namespace ReflectionViewTests
