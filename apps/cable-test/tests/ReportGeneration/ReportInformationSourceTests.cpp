// The report's information source: its provider tables, its copies, and what the utilities,
// the sections and the editor form make of a source without analysed test.
#include "ReportSections.h"

#include <ReportGeneration/AbstractSectionGeneratorEditorFormWidget.h>
#include <ReportGeneration/Generators/AbstractSectionGenerator.h>
#include <ReportGeneration/ReportGeneratorEditorFormWidget.h>
#include <ReportGeneration/ReportInformationSource.h>
#include <ReportGeneration/utils.h>

#include <Analysis/DacAnalysisContextVisitor.h>

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>

#include <Testing/LogCapture.h>

#include <QStackedWidget>
#include <QWidget>

#include <gtest/gtest.h>

namespace ReportTests {
namespace {

using ReportGeneration::ReportInformationSource;

// A diagram known by its title only; the table under test never draws it.
class TitledDiagram : public Shared::Diagrams::Interfaces::DiagramInterface
{
public:
    explicit TitledDiagram(const QString &title) : title(title) {}
    // The remaining overrides give empty, null or fixed results. Code under test that began to use
    // the plot or the widget would receive a null pointer from here.
    Shared::Diagrams::Interfaces::SeriesInterfacePtr
    getSeriesByPlotItem(const QwtPlotItem *) override
    {
        return {};
    }
    QString getTitle() override { return title; }
    const QWidget *getWidget() const override { return nullptr; }
    QWidget *getWidget() override { return nullptr; }
    void setSingleShotPlot(const bool &) override {}
    QwtPlot *getPlot() override { return nullptr; }
    QList<Shared::Diagrams::Interfaces::SeriesInterfacePtr> getSeriesByAxis(const int &) override
    {
        return {};
    }
    QRectF getSeriesBoundingRect() override { return {}; }
    QwtInterval getSeriesInterval(const QwtPlot::Axis &) override { return {}; }
    bool queryToolProviders(const int &, const QVariant &) override { return true; }
    bool handleElementRequest(const int &, const QVariant &) override { return false; }
    void replot() override {}

private:
    QString title;
};

ReportInformationSource::Diagrams DiagramsTitled(const QStringList &identifiers,
                                                 const QString &title)
{
    // Each identifier gets an object of its own, while the title is common to the call. Tests can
    // thus tell by the title which provider a diagram came from, and by the pointer whether it is
    // still the same object.
    ReportInformationSource::Diagrams diagrams;
    for (const QString &identifier : identifiers)
        diagrams.insert(identifier, std::make_shared<TitledDiagram>(title));
    return diagrams;
}

QString TitleOf(const ReportInformationSource &source, const char *identifier)
{
    // A missing diagram becomes a placeholder text, so a failed comparison shows a readable value
    // and no null pointer is followed.
    const auto diagram = source.getDiagram(QLatin1String(identifier));
    return diagram ? diagram->getTitle() : QStringLiteral("<none>");
}

TEST(ReportInformationSource, TablesTakeTheLaterProviderAndKeepWhatAProviderNoLongerReturns)
{
    ReportInformationSource source(nullptr, QStringLiteral("analysis-1"));
    int calls = 0;
    // Returns two diagrams on the first call and an empty table on later ones, and counts how
    // often it is asked.
    source.addDiagramProvider([&calls] {
        ++calls;
        return calls == 1 ? DiagramsTitled({QStringLiteral("DacPulsesDiagram"),
                                            QStringLiteral("DacPatternDiagram")},
                                           QStringLiteral("first"))
                          : ReportInformationSource::Diagrams();
    });
    // Shares one identifier with the first provider, so the update has to decide between the two.
    source.addDiagramProvider([] {
        return DiagramsTitled({QStringLiteral("DacPatternDiagram")}, QStringLiteral("second"));
    });
    EXPECT_EQ(TitleOf(source, "DacPulsesDiagram"), QStringLiteral("<none>"))
        << "providers are asked only on update";

    // The table after this update: DacPulsesDiagram from the first provider, DacPatternDiagram
    // from the one added later, and nothing for an identifier that neither returns.
    source.updateDiagramsAndWidgets();
    EXPECT_EQ(TitleOf(source, "DacPulsesDiagram"), QStringLiteral("first"));
    EXPECT_EQ(TitleOf(source, "DacPatternDiagram"), QStringLiteral("second"));
    EXPECT_EQ(TitleOf(source, "DacVlfOverviewDiagram"), QStringLiteral("<none>"));

    // Kept as a pointer, because an equal title alone would not show that the very same object is
    // still in the table.
    const auto pulses = source.getDiagram(QStringLiteral("DacPulsesDiagram"));
    source.updateDiagramsAndWidgets();
    // Two updates have led to two calls: each update asks the provider again, even though its
    // diagrams are already in the table.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(source.getDiagram(QStringLiteral("DacPulsesDiagram")), pulses)
        << "an empty table later keeps the first diagram";
    EXPECT_EQ(TitleOf(source, "DacPatternDiagram"), QStringLiteral("second"));
}

TEST(ReportInformationSource, CopiesShareTheAnalysedTestAndOwnTheirTables)
{
    ReportInformationSource source(nullptr, QStringLiteral("analysis-1"));
    source.addDiagramProvider(
        [] { return DiagramsTitled({QStringLiteral("DacPulsesDiagram")}, QStringLiteral("a")); });
    source.updateDiagramsAndWidgets();
    ASSERT_TRUE(source.getAnalysisVisitor());
    EXPECT_EQ(source.getAnalysisVisitor()->getAnalysisReference(), QStringLiteral("analysis-1"));

    // Starts with another analysis on purpose, so that equal visitors after the assignment show
    // that its own one was replaced.
    ReportInformationSource copy(nullptr, QStringLiteral("analysis-2"));
    copy = source;
    // Pointers are compared, not contents: both sources refer to one visitor and to one diagram
    // object.
    EXPECT_EQ(copy.getAnalysisVisitor(), source.getAnalysisVisitor());
    EXPECT_EQ(copy.getDiagram(QStringLiteral("DacPulsesDiagram")),
              source.getDiagram(QStringLiteral("DacPulsesDiagram")));

    // The copy's providers and tables go their own way.
    copy.addDiagramProvider(
        [] { return DiagramsTitled({QStringLiteral("DacPulsesDiagram")}, QStringLiteral("b")); });
    // Only the copy is updated. If the two shared one table, the source would show "b" as well.
    copy.updateDiagramsAndWidgets();
    EXPECT_EQ(TitleOf(copy, "DacPulsesDiagram"), QStringLiteral("b"));
    EXPECT_EQ(TitleOf(source, "DacPulsesDiagram"), QStringLiteral("a"));

    // A weak pointer watches the visitor without keeping it alive, so it can show below when the
    // last holder has let go.
    const std::weak_ptr<Analysis::DacAnalysisContextVisitor> visitor = source.getAnalysisVisitor();
    auto &self = source;
    // Assigning a source to itself must change nothing; an assignment that dropped its own state
    // before copying would lose the visitor and the table here.
    source = self;
    EXPECT_EQ(source.getAnalysisVisitor(), visitor.lock());
    EXPECT_EQ(TitleOf(source, "DacPulsesDiagram"), QStringLiteral("a"));
    {
        const ReportInformationSource last = copy;
        // After these two assignments copy and source both stand for analysis-3, which leaves
        // "last" as the holder of the first visitor. It goes at the end of the block, and the
        // visitor expires with it.
        copy = ReportInformationSource(nullptr, QStringLiteral("analysis-3"));
        source = copy;
        EXPECT_FALSE(visitor.expired()) << "the last copy still holds the analysed test";
    }
    EXPECT_TRUE(visitor.expired());
}

TEST(ReportInformationSource, WithoutAnalysedTestThereIsNoModeNoSectionAndOnePhase)
{
    ReportInformationSource source(nullptr, QStringLiteral("no such analysis"));
    // The visitor exists even for an unknown analysis and merely has no context, so a check for
    // null alone does not tell whether there is a test.
    ASSERT_FALSE(source.getAnalysisVisitor()->hasAnalysisContext());
    Testing::LogCapture capture;
    // Mode 0 means that no mode could be found. It is logged, and the template name and the
    // section list below come out empty.
    EXPECT_EQ(ReportGeneration::utils::GetMeasureMode(source), 0);
    EXPECT_TRUE(capture.contains(
        QStringLiteral("ReportGeneration::utils::GetMeasureMode() called without valid analysis "
                       "visitor instance or without analysis context")));
    EXPECT_EQ(ReportGeneration::utils::GetReportTemplateFileName(source), QString());
    EXPECT_EQ(ReportGeneration::utils::GetSectionIds(source), QStringList());

    // Without a test, and also without any source, the section falls back on the single phase L1
    // instead of an empty list.
    EXPECT_EQ(PhaseNamesSection(&source).getPhaseNames(), QStringList{QStringLiteral("L1")});
    EXPECT_EQ(PhaseNamesSection(nullptr).getPhaseNames(), QStringList{QStringLiteral("L1")});
}

TEST(ReportInformationSource, FormKeepsItsPagesWithoutSourceAndEmptiesItsStackWithoutTest)
{
    ReportGeneration::ReportGeneratorEditorFormWidget form(nullptr, nullptr);
    auto *page = new ReportGeneration::AbstractSectionGeneratorEditorFormWidget(nullptr);
    // The page is registered under its id before setSectionIds() names that id; the stack then
    // holds this one page.
    form.addSectionEditorFormWidget(QStringLiteral("testSetup"), page);
    form.setSectionIds({QStringLiteral("testSetup")});
    ASSERT_EQ(form.getSectionEditorContainer()->count(), 1);

    {
        Testing::LogCapture capture;
        // Without a source the form logs a warning and leaves the stack as it was.
        form.setInformationSource(nullptr);
        EXPECT_TRUE(capture.contains(QStringLiteral(
            "ReportGeneratorEditorFormWidget::setInformationSource() failed to get analysis "
            "visitor")));
        EXPECT_EQ(form.getSectionEditorContainer()->count(), 1);
    }

    ReportInformationSource source(nullptr, QStringLiteral("no such analysis"));
    Testing::LogCapture capture;
    // Unlike the null pointer above, this source has a visitor, so the form goes on to ask for the
    // sections, gets none and empties the stack.
    form.setInformationSource(&source);
    EXPECT_EQ(form.getSectionEditorContainer()->count(), 0) << "mode 0 has no sections";
    // Starting at -1 shows that the 0 found below was written by the call.
    int minimum = -1, maximum = -1;
    form.getProgressRange(minimum, maximum);
    EXPECT_EQ(maximum, 0);
    // Taking a page out of a QStackedWidget does not delete it. Deleted here while the form still
    // lives, it also takes itself off any parent it has, so it is not deleted a second time.
    delete page;
}

} // namespace
} // namespace ReportTests
