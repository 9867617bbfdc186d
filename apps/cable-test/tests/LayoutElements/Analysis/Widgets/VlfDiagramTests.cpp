// The VLF voltage over time of an opened VLF test with the diagram module: the overview and the
// detailed diagram, each from the first stored entry of its kind, and the areas left empty.
#include "AnalysisWidgetTestSupport.h"

#include <LayoutElements/Analysis/Procedure/DacVlfDiagram.h>

#include <CommonDRELM/Entries/Test/VlfVoltageOverTimeV1.h>

#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

#include <QLabel>

namespace AnalysisWidgetTests {
namespace {

using CommonDRELM::Entries::Test::VlfVoltageOverTimeV1;
using LayoutElements::Analysis::DacVlfDiagram;

// Both keys share the category of the VLF entry and differ in the suffix alone, which is what
// sorts an entry into the overview or the detailed area.
const QString OverviewKey = VlfVoltageOverTimeV1::Category() + QStringLiteral("_overview");
const QString DetailedKey = VlfVoltageOverTimeV1::Category() + QStringLiteral("_detailed");

class VlfDiagramTest : public AnalysisWidgetTest
{
protected:
    // A stored entry of samples (kV) at one-second steps; its uuid.
    static QString vlfEntry(const int samples)
    {
        // A flat list of time and voltage in turn, so it holds twice as many numbers as samples.
        // vlfEntry(3) yields start, 10, start + 1000, 11, start + 2000, 12.
        QVector<double> values;
        // Times count in milliseconds: the step of 1000 below is one second.
        const double start = 1.7e12;
        for (int index = 0; index < samples; ++index)
            values << start + 1000.0 * index << 10.0 + index;
        VlfVoltageOverTimeV1 vlf;
        vlf.set(QStringLiteral("VoltageOverTimeSamples"), QVariant::fromValue(values));
        AnalysisTests::EntryPtr entry;
        // The unique name keeps entries of one run apart, as a test may create several. The stored
        // entry comes back through the last argument.
        AnalysisTests::AppendVolatile(Testing::UniqueName(QStringLiteral("vlf")), vlf, &entry);
        // An empty uuid tells the caller that nothing was stored.
        return entry ? entry->getUuid() : QString();
    }
    // Opens a VLF test whose data lists the entries under the keys.
    void openVlf(const QHash<QString, QStringList> &entries)
    {
        // Replaces the fixture's name, which selects the analysis shown afterwards. A fresh one
        // per call lets a test open several analyses in a row without meeting the data of the one
        // before.
        name = Testing::UniqueName(QStringLiteral("analysis"));
        CommonDRELM::Entries::Test::TestV1 test;
        test.set(QStringLiteral("MeasureMode"), QStringLiteral("vlf_mode"));
        Analysis::DacTestDataInformation data;
        // The uuids of a key are added in the order of its list, which is what makes "the first
        // entry" of a kind well defined. The order between keys is that of a hash and carries no
        // meaning.
        for (auto key = entries.cbegin(); key != entries.cend(); ++key)
            for (const QString &uuid : key.value())
                data.addCategoryEntry(key.key(), uuid);
        openTest(test, data);
    }
    std::unique_ptr<DacVlfDiagram> shownVlf()
    {
        return shown<DacVlfDiagram>(QStringLiteral("DacVlfDiagram"), QSize(600, 600));
    }
    static int diagramsIn(const QWidget &element, const char *layout)
    {
        // Counts the items of the named layout: 1 with a diagram placed, 0 for an empty area. The
        // layout must exist in the element, as the result of the search is used directly.
        return element.findChild<QLayout *>(QString::fromLatin1(layout))->count();
    }
    static QwtPlotCurve *curveOf(const Shared::Diagrams::Interfaces::DiagramInterfacePtr &diagram)
    {
        // A plot may hold other items than curves, so these are filtered by type. Exactly one
        // curve is expected; none, or more than one, gives null, and a caller that polls simply
        // keeps waiting.
        QList<QwtPlotCurve *> curves;
        for (QwtPlotItem *item : diagram->getPlot()->itemList())
            if (auto *curve = dynamic_cast<QwtPlotCurve *>(item))
                curves << curve;
        return curves.size() == 1 ? curves.first() : nullptr;
    }
};

TEST_F(VlfDiagramTest, OverviewAndDetailDrawTheFirstEntryOfTheirKind)
{
    loadDiagramModuleWithProviders();
    // The sample counts 3, 5 and 4 all differ, so the size of a drawn curve tells which entry it
    // came from: 3 is the first overview entry, 5 would be the second.
    openVlf({{OverviewKey, {vlfEntry(3), vlfEntry(5)}}, {DetailedKey, {vlfEntry(4)}}});
    const auto element = shownVlf();
    QwtPlotCurve *overview = nullptr;
    QwtPlotCurve *detailed = nullptr;
    // Diagrams and their data arrive through the event loop, so both curves are looked up anew on
    // each poll. The assertion ends the test on a timeout, before the pointers are dereferenced
    // below.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            overview =
                element->getOverviewDiagram() ? curveOf(element->getOverviewDiagram()) : nullptr;
            detailed =
                element->getDetailedDiagram() ? curveOf(element->getDetailedDiagram()) : nullptr;
            return overview && overview->dataSize() == 3 && detailed && detailed->dataSize() == 4;
        },
        cWaitMilliseconds));
    EXPECT_EQ(overview->dataSize(), 3u) << "the first of the overview entries";
    EXPECT_EQ(detailed->dataSize(), 4u);
    ASSERT_TRUE(overview->symbol());
    EXPECT_EQ(overview->symbol()->style(), QwtSymbol::Ellipse);
    EXPECT_EQ(overview->symbol()->size(), QSize(6, 6));
    // Qwt can express "no markers" in two ways, a missing symbol or one of style NoSymbol, and
    // both are accepted.
    EXPECT_TRUE(!detailed->symbol() || detailed->symbol()->style() == QwtSymbol::NoSymbol);
    EXPECT_EQ(diagramsIn(*element, "verticalLayoutOverview"), 1);
    EXPECT_EQ(diagramsIn(*element, "verticalLayoutDetails"), 1);
    widgetScreenshot(*element, QStringLiteral("VlfDiagram"));
}

TEST_F(VlfDiagramTest, KindWithoutEntryLeavesItsAreaEmpty)
{
    loadDiagramModuleWithProviders();
    const struct
    {
        // Label for failure messages; it hides the fixture's member of the same name only inside
        // this struct.
        const char *name;
        bool overview;
        bool detailed;
    } cases[] = {
        {"overview only", true, false}, {"detail only", false, true}, {"neither", false, false}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // Built anew per case, so that no entry of an earlier case is carried over. A kind that is
        // switched off has no key at all, rather than a key with an empty list.
        QHash<QString, QStringList> entries;
        if (row.overview)
            entries.insert(OverviewKey, {vlfEntry(2)});
        if (row.detailed)
            entries.insert(DetailedKey, {vlfEntry(2)});
        // Entries of other kinds count for nothing.
        entries.insert(QStringLiteral("drelm_dac_leakage_current_over_time_overview"),
                       {vlfEntry(2)});
        openVlf(entries);
        const auto element = shownVlf();
        // Compares presence with the expected flag for both areas at once, so a diagram in the
        // wrong area keeps the wait from succeeding.
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                return bool(element->getOverviewDiagram()) == row.overview &&
                       bool(element->getDetailedDiagram()) == row.detailed;
            },
            cWaitMilliseconds));
        EXPECT_EQ(diagramsIn(*element, "verticalLayoutOverview"), row.overview ? 1 : 0);
        EXPECT_EQ(diagramsIn(*element, "verticalLayoutDetails"), row.detailed ? 1 : 0);
    }
}

TEST_F(VlfDiagramTest, WithoutAnalysisContextBothAreasStayEmpty)
{
    loadDiagramModuleWithProviders();
    openVlf({{OverviewKey, {vlfEntry(3)}}, {DetailedKey, {vlfEntry(3)}}});
    // Changed only after the test was opened: the entries exist, but the element is shown for a
    // name under which no analysis was opened.
    name = Testing::UniqueName(QStringLiteral("unknown"));
    const auto element = shownVlf();
    // Nothing is expected to appear, so there is no condition to poll for; pending events are
    // handled once instead.
    QCoreApplication::processEvents();
    EXPECT_FALSE(element->getOverviewDiagram());
    EXPECT_FALSE(element->getDetailedDiagram());
    EXPECT_EQ(diagramsIn(*element, "verticalLayoutOverview"), 0);
    EXPECT_EQ(diagramsIn(*element, "verticalLayoutDetails"), 0);
    // The headings belong to the form and not to the diagrams, so they have to be there with both
    // areas empty.
    const QStringList headings{element->findChild<QLabel *>(QStringLiteral("lblOverview"))->text(),
                               element->findChild<QLabel *>(QStringLiteral("labelDetail"))->text()};
    EXPECT_EQ(headings,
              (QStringList{"Complete measurement overview", "Detailed measurement values"}));
}

} // namespace
} // namespace AnalysisWidgetTests
