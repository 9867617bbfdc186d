// The test summary card of an analysed test: its rows per measure mode and their values from the
// summaries the analysis writes.
#include "LiveViewTestSupport.h"

#include <LayoutElements/Analysis/Widgets/DacTestStatisticsPropertyWidget.h>
#include <LayoutElements/Analysis/Widgets/DacTestStatisticsWidget.h>

#include <CommonDRELM/Entries/Test/DacStatisticsContainerV1.h>
#include <CommonDRELM/Entries/Test/DacTestSummaryV1.h>

#include <QLabel>

namespace LiveViewTests {
namespace {

using CommonDRELM::Entries::Test::DacStatisticsContainerV1;
using CommonDRELM::Entries::Test::DacTestSummaryV1;
using LayoutElements::Analysis::Widgets::DacTestStatisticsPropertyWidget;
using LayoutElements::Analysis::Widgets::DacTestStatisticsWidget;

// The texts of the card's row widgets in the named column layout.
QStringList CardColumn(const QWidget &widget, const char *layoutName)
{
    // A missing layout gives an empty list, the same result as a card without rows, so callers
    // compare whole lists or look up an index with value().
    QStringList texts;
    const auto *layout = widget.findChild<QLayout *>(QLatin1String(layoutName));
    // Items that hold no widget, such as spacers, are skipped, so an index in the result counts
    // rows and not layout items.
    for (int index = 0; layout && index < layout->count(); ++index)
        if (const QWidget *row = layout->itemAt(index)->widget())
            texts << row->property("text").toString();
    return texts;
}

// Adds a summary to an analysis that is already open: each test that calls appendSummary() calls
// open() first, because the helper reads the test's information and the monitored entries. The
// returned text is empty when nothing was appended, which the callers assert against.
class StatisticsWidgetTest : public AnalysisLayoutTests::AnalysisLayoutTest
{
protected:
    // Topology ids: 0 one phase, 3 three-core.
    QString appendSummary(const QMap<QString, QVector<QPointF>> &statistics,
                          const quint64 topology = 0)
    {
        // Each key names a statistic, with the core's name appended for a three-core cable: "QMax"
        // for one phase, "QMaxL2" for core L2. The points become the samples of that statistic's
        // container.
        QMap<QString, DacStatisticsContainerV1> containers;
        for (auto it = statistics.cbegin(); it != statistics.cend(); ++it)
            containers.insert(it.key(), DacStatisticsContainerV1::FromSamples(it.value()));
        auto summary = std::make_shared<DacTestSummaryV1>();
        summary->set(QStringLiteral("TestRef"), information.getTestUuid());
        summary->set(QStringLiteral("Topology"), topology);
        summary->set(QStringLiteral("Statistics"), QVariant::fromValue(containers));
        // The cast to DataEntryPtr decides the type the variant holds. A variant made from the
        // pointer to DacTestSummaryV1 itself would be of another type, and value<DataEntryPtr>()
        // would not find the entry in it.
        return AppendLiveElement(analysis->getMonitoredEntry(QStringLiteral("test_summary")),
                                 QVariant::fromValue(CommonDRELM::DataEntryPtr(summary)));
    }
};

TEST_F(StatisticsWidgetTest, RowsFollowTheMeasureModeOfTheTest)
{
    // The captions stand in layout order and are compared with it, so moving a row in the card
    // changes this table too.
    const struct
    {
        const char *mode;
        QStringList captions;
    } rows[] = {
        {"dac_mode",
         {"Capacitance:", "Damping Factor:", "Frequency:", "Charge:", "Noise Level:",
          QString::fromUtf8("Tan \u03b4 Cable approx.:"), "Temperature:"}},
        {"vlf_mode", {"Charge:", "Temperature:", "Noise Level:"}},
        {"leakage_current_mode", {}},
    };
    for (const auto &row : rows) {
        // A new name on each pass gives every mode its own instance, so no pass meets the entries
        // of the mode before it.
        name = Testing::UniqueName(QStringLiteral("analysis"));
        open(QString::fromLatin1(row.mode), TestCable(100.0));
        DacTestStatisticsWidget widget(context, name);
        widget.show();
        // Read without waiting: the rows have to be there when show() returns.
        EXPECT_EQ(CardColumn(widget, "verticalLayoutNames"), row.captions) << row.mode;
        // Without a summary each row reads "n/a", so the expected list is as long as the captions:
        // seven, three and, for leakage_current_mode, none.
        EXPECT_EQ(
            CardColumn(widget, "verticalLayoutValues"),
            QStringList(QVector<QString>(row.captions.size(), QStringLiteral("n/a")).toList()))
            << row.mode;
    }
}

TEST_F(StatisticsWidgetTest, EachSummaryRefreshesTheValuesAndAnUnknownOneClearsThem)
{
    open(QStringLiteral("vlf_mode"), TestCable(100.0));
    DacTestStatisticsWidget widget(context, name);
    widget.show();
    // Charge is the first row in vlf_mode, so QMax fills value 0. The two samples differ in y,
    // 1e-10 and 3e-10, which gives the text two ends to show around its " - ".
    ASSERT_FALSE(appendSummary({{"QMax", {{1.0, 1e-10}, {2.0, 3e-10}}}}).isEmpty());
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return CardColumn(widget, "verticalLayoutValues").value(0) != QStringLiteral("n/a");
    }));
    const QStringList values = CardColumn(widget, "verticalLayoutValues");
    EXPECT_TRUE(values.value(0).contains(QStringLiteral(" - "))) << values.value(0).toStdString();
    EXPECT_TRUE(values.value(0).contains(QString::fromUtf8("(\u00d8 ")))
        << values.value(0).toStdString();
    // The summary holds QMax alone, so the Temperature and Noise Level rows stay at "n/a".
    EXPECT_EQ(values.mid(1), (QStringList{"n/a", "n/a"}));

    // A later widget starts from the newest summary.
    DacTestStatisticsWidget later(context, name);
    later.show();
    EXPECT_EQ(CardColumn(later, "verticalLayoutValues"), values);

    // Calls the update directly with an id that none of the appended summaries was given. The
    // three rows must stay and only their values go back to "n/a"; an empty column would fail the
    // comparison.
    widget.onTestSummaryUpdated(QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return CardColumn(widget, "verticalLayoutValues") == QStringList{"n/a", "n/a", "n/a"};
    }));
}

TEST_F(StatisticsWidgetTest, ThreeCoreCableShowsTheStatisticsOfTheSelectedCore)
{
    // The cable's 3 and the summary's topology 3 below belong together: both describe the
    // three-core case, in which the selected core picks the statistic.
    open(QStringLiteral("vlf_mode"), TestCable(100.0, 3));
    // L1 is selected before the card exists and gets no statistics, so a charge value can appear
    // only through the later change to L2.
    setInstanceValue({"cable_core_name"}, QStringLiteral("L1"));
    DacTestStatisticsWidget widget(context, name);
    widget.show();
    ASSERT_FALSE(appendSummary({{"QMaxL2", {{1.0, 1e-10}, {2.0, 3e-10}}}}, 3).isEmpty());
    // Reads the card anew on every call, as the waits below need; a stored text would never
    // change.
    const auto charge = [&] { return CardColumn(widget, "verticalLayoutValues").value(0); };
    // Only L2 has statistics: shown once L2 is selected, "n/a" again without a core.
    setInstanceValue({"cable_core_name"}, QStringLiteral("L2"));
    EXPECT_TRUE(Testing::WaitUntil([&] { return charge() != QLatin1String("n/a"); }));
    setInstanceValue({"cable_core_name"}, QString());
    EXPECT_TRUE(Testing::WaitUntil([&] { return charge() == QLatin1String("n/a"); }));
}

TEST_F(StatisticsWidgetTest, WithoutAnalysisContextTheCardHasNoRows)
{
    // There is no open() here, so the name leads to no analysis, and with it to no measure mode
    // that could choose rows.
    DacTestStatisticsWidget widget(context, QStringLiteral("no-such-instance"));
    widget.show();
    EXPECT_TRUE(CardColumn(widget, "verticalLayoutNames").isEmpty());
}

// The row widget needs neither a context nor an analysis, hence no fixture. It shows caption and
// value as given, "12 pC" included, and its statistic name stays separate from the caption.
TEST(StatisticsPropertyWidget, HoldsItsNameCaptionAndValue)
{
    DacTestStatisticsPropertyWidget row(QStringLiteral("QMax"));
    row.setCaption(QStringLiteral("Charge:"));
    row.setValue(QStringLiteral("12 pC"));
    EXPECT_EQ(row.getStatisticName(), QStringLiteral("QMax"));
    EXPECT_EQ(row.findChild<QLabel *>(QStringLiteral("lblPropertyCaption"))->text(),
              QStringLiteral("Charge:"));
    EXPECT_EQ(row.findChild<QLabel *>(QStringLiteral("lblPropertyValue"))->text(),
              QStringLiteral("12 pC"));
}

} // namespace
} // namespace LiveViewTests
