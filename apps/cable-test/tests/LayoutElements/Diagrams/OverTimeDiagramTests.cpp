// The over-time elements with the diagram module: their two diagrams from the module's
// specifications, the VLF element's selected shot and saturation bar on a device scripted by the
// test, and a repeated repository report.
#include "OverTimeTestSupport.h"

#include <LayoutElements/Diagrams/DacLeakageCurrentOverTimeDiagram.h>
#include <LayoutElements/Diagrams/DacVlfVoltageOverTimeDiagram.h>
#include <LayoutElements/Diagrams/OverTimeDiagramForm.h>
#include <Widgets/Saturation.h>

#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/Orientation.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <Testing/LogCapture.h>
#include <Testing/SyntheticShots.h>

#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_symbol.h>

namespace PellwickOverTimeTests {
namespace {

using CommonDRELM::Entries::Test::DacResultV1;
using CommonDRELM::Entries::Test::ShotV1;

// Style and width of the symbols of the first curve of the plot; NoSymbol without one.
QPair<QwtSymbol::Style, double> CurveSymbol(const QwtPlot *plot)
{
    // A null plot yields an empty curve list, so a missing plot and a plot without curves both end
    // in the NoSymbol pair instead of a null access.
    const QList<QwtPlotCurve *> curves = plot ? CurvesOf(*plot) : QList<QwtPlotCurve *>();
    const QwtSymbol *symbol = curves.isEmpty() ? nullptr : curves.first()->symbol();
    // The width is converted to double so that both branches give the same pair type, which the
    // rows below compare with plain equality.
    return symbol ? qMakePair(symbol->style(), double(symbol->size().width()))
                  : qMakePair(QwtSymbol::NoSymbol, 0.0);
}

// The symbol of the first curve tells the two variants apart: for the leakage current an ellipse
// of 6 above one of 4, for the VLF voltage an ellipse of 6 above a curve without symbols. Diagrams
// placed in each other's layout would therefore fail both comparisons.
TEST(OverTimeDiagrams, EachElementShowsTheOverviewAboveTheDetailedDiagram)
{
    ASSERT_TRUE(LiveViewContext());
    const struct
    {
        const char *id;
        QPair<QwtSymbol::Style, double> overview;
        QPair<QwtSymbol::Style, double> detailed;
    } rows[] = {
        {"DacLeakageCurrentOverTimeDiagram", {QwtSymbol::Ellipse, 6.0}, {QwtSymbol::Ellipse, 4.0}},
        {"DacVlfVoltageOverTimeDiagram", {QwtSymbol::Ellipse, 6.0}, {QwtSymbol::NoSymbol, 0.0}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.id);
        // Nothing has been written for this new serial, so the checks cover the style of curves
        // that have no samples yet.
        const std::unique_ptr<QWidget> element = MakeElementWidget(
            QLatin1String(row.id), {{"serial_number", Testing::UniqueName("OVERTIME")}},
            QSize(640, 480));
        ASSERT_TRUE(element);
        EXPECT_EQ(element->findChild<QLabel *>(QStringLiteral("lblOverview"))->text(),
                  QStringLiteral("Complete measurement overview"));
        const QList<QwtPlot *> overview = PlotsIn(*element, QStringLiteral("layoutOverview"));
        const QList<QwtPlot *> detailed = PlotsIn(*element, QStringLiteral("layoutDetail"));
        // Exactly one plot per layout is required before first() is called on the lists, since
        // first() must not be used on an empty list.
        ASSERT_EQ(overview.size(), 1);
        ASSERT_EQ(detailed.size(), 1);
        EXPECT_EQ(CurveSymbol(overview.first()), row.overview);
        EXPECT_EQ(CurveSymbol(detailed.first()), row.detailed);
        LiveViewScreenshot(*element, QLatin1String(row.id));
    }
}

// The module's shared grid: dashed grey major lines along the bottom and left axes, minor lines
// along the bottom axis only, nothing along the right axis.
TEST(OverTimeDiagrams, SharedGridDrawsDashedMajorLinesAndMinorLinesOnlyAlongTheBottomAxis)
{
    ASSERT_TRUE(LiveViewContext());
    for (const char *id : {"DacLeakageCurrentOverTimeDiagram", "DacVlfVoltageOverTimeDiagram"}) {
        SCOPED_TRACE(id);
        const std::unique_ptr<QWidget> element = MakeElementWidget(
            QLatin1String(id), {{"serial_number", Testing::UniqueName("OVERTIME")}},
            QSize(640, 480));
        ASSERT_TRUE(element);
        QList<const QwtPlotGrid *> grids;
        // Walks the plots of the whole element, so the grids of the overview and of the detailed
        // diagram meet the same expectations. The item list is filtered by the grid type id, which
        // is what makes the static_cast valid.
        for (const QwtPlot *plot : element->findChildren<QwtPlot *>())
            for (const QwtPlotItem *item : plot->itemList(QwtPlotItem::Rtti_PlotGrid))
                grids.append(static_cast<const QwtPlotGrid *>(item));
        ASSERT_FALSE(grids.isEmpty());
        // The pen style, the colour and the absence of minor lines on the left are demanded of
        // each grid. The lines that must exist are only counted over all grids, because different
        // grid items may draw the lines of the two axes.
        int bottomMinor = 0;
        int leftMajor = 0;
        for (const QwtPlotGrid *grid : grids) {
            EXPECT_EQ(grid->majorPen().style(), Qt::DashLine);
            EXPECT_EQ(grid->majorPen().color(), QColor(QStringLiteral("#ffc0c0c0")));
            EXPECT_FALSE(grid->yMinEnabled());
            // Minor lines count only together with an enabled x axis, as the minor flag alone
            // draws nothing when the axis is switched off.
            bottomMinor += grid->xEnabled() && grid->xMinEnabled() ? 1 : 0;
            leftMajor += grid->yEnabled() ? 1 : 0;
        }
        EXPECT_GE(bottomMinor, 1);
        EXPECT_GE(leftMajor, 1);
    }
}

// A repeated report of the repository replaces the pair: the earlier diagrams leave the form
// and are released. An unknown specification is reported and leaves the form as it is.
TEST(OverTimeDiagrams, RepeatedRepositoryReportReplacesThePair)
{
    const auto context = LiveViewContext();
    ASSERT_TRUE(context);
    QWidget element;
    LayoutElements::Diagrams::OverTimeDiagramForm form;
    form.setupUi(&element, QStringLiteral("Probe"), true);
    EXPECT_EQ(element.objectName(), QStringLiteral("LayoutElements__Diagrams__Probe"));
    auto monitor = std::make_shared<Utilities::Diagrams::DiagramRepositoryMonitor>();
    ASSERT_TRUE(monitor->initializeDiagramRepositoryMonitor(context));
    // createDiagrams is handed this monitor, so the test goes on only when the monitor holds the
    // repository that the module published.
    ASSERT_TRUE(Testing::WaitUntil([&] { return bool(monitor->getRepository()); }));
    // Both diagrams come from one specification name. The first map fills the placeholder with
    // "_detailed" and the second with "_overview", which gives the two variants.
    const LayoutElements::Diagrams::OverTimeDiagramForm::Placeholders placeholders{
        {{"%LEAKAGE_CURRENT_OVER_TIME_TYPE%", "_detailed"}},
        {{"%LEAKAGE_CURRENT_OVER_TIME_TYPE%", "_overview"}}};
    Shared::Diagrams::Interfaces::DiagramInterfacePtr detailed;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr overview;
    // The two pointers are captured by reference and start out null. Each call gets the same pair
    // again, so the second call meets the diagrams of the first and has to replace them.
    const auto create = [&](const QString &specification) {
        form.createDiagrams(&element, *monitor,
                            Utilities::Diagrams::DiagramRepositoryMonitor::Created, specification,
                            placeholders, detailed, overview);
    };
    create(QStringLiteral("DrelmDacLeakageCurrentOverTime"));
    ASSERT_TRUE(detailed && overview);
    // QPointer turns null when its widget is destroyed. The release can then be checked further
    // down without touching a deleted object.
    const QPointer<QWidget> firstDetailed = detailed->getWidget();
    const QPointer<QWidget> firstOverview = overview->getWidget();

    create(QStringLiteral("DrelmDacLeakageCurrentOverTime"));
    ASSERT_TRUE(detailed && overview);
    // Holds whether the first widget still awaits its deletion or is already gone, in which case
    // data() gives null.
    EXPECT_NE(detailed->getWidget(), firstDetailed.data());
    // A count of 1 shows that the old widget was taken out of the layout; adding the new one
    // beside it would give 2.
    EXPECT_EQ(form.layoutDetail->count(), 1);
    EXPECT_EQ(form.layoutOverview->count(), 1);
    EXPECT_EQ(form.layoutDetail->itemAt(0)->widget(), detailed->getWidget());
    EXPECT_TRUE(DeletedLater(firstDetailed.data()) && DeletedLater(firstOverview.data()))
        << "the first pair is released";

    // The capture starts just before the failing call, so the message is looked for in what that
    // call logs.
    Testing::LogCapture log;
    create(QStringLiteral("DrelmMissingOverTime"));
    EXPECT_TRUE(
        log.contains(QStringLiteral("Diagram definition DrelmMissingOverTime is not registered")));
    // The diagram of the previous call is still in place: a name that cannot be resolved must not
    // empty the layout first.
    EXPECT_EQ(form.layoutDetail->count(), 1);
}

// An element made before the diagram module published its repository gets its diagrams then.
TEST(OverTimeDiagrams, RepositoryPublishedLaterBringsTheDiagrams)
{
    const auto published = LiveViewContext();
    ASSERT_TRUE(published);
    const auto appConfig = PellwickStepTypeTests::AppConfig();
    // The repository lies below the path of Type(0), so two contexts that differ in that path have
    // separate repositories.
    const auto repositoryPath = [&](const Shared::GuiContexts::ReaderInterface &context) {
        return appConfig->getPathFromPathElements(
            context.getGuiContextByType(Shared::GuiContexts::Type(0)) +
            QStringList{QStringLiteral("diagrams"), QStringLiteral("diagram_repository")});
    };
    // This context starts with a unique path for Type(0), below which no repository has been
    // written yet. That reproduces an element created before the module is ready.
    auto later = std::make_shared<Shared::GuiContexts::GuiContexts>();
    later->setGuiContextByType(
        Shared::GuiContexts::Type(0),
        {QStringLiteral("pellwick_live_view_tests"), Testing::UniqueName(QStringLiteral("later"))});
    // The modules path is shared with the published context, so device paths are the same in both
    // and only the repository is missing.
    later->setGuiContextByType(Shared::GuiContexts::Modules,
                               published->getGuiContextByType(Shared::GuiContexts::Modules));
    // Constructed directly, because MakeElementWidget passes the context that already has its
    // repository.
    LayoutElements::Diagrams::DacLeakageCurrentOverTimeDiagram element(
        later, Shared::Layout::Orientation(QStringLiteral("dac_app"), nullptr, QString(),
                                           QStringLiteral("DacLeakageCurrentOverTimeDiagram"),
                                           Shared::Layout::LayoutSpecificationElement(),
                                           Shared::Layout::LayoutInstanceElement(), QString()));
    // Establishes the starting point: plots found after the write below can only have come from
    // that write.
    EXPECT_TRUE(PlotsIn(element, QStringLiteral("layoutDetail")).isEmpty());

    // Publishes the repository that is already loaded under the second path, so the module need
    // not be loaded again.
    ASSERT_TRUE(Write(repositoryPath(*later), Read(repositoryPath(*published))));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return PlotsIn(element, QStringLiteral("layoutDetail")).size() == 1 &&
               PlotsIn(element, QStringLiteral("layoutOverview")).size() == 1;
    }));
}

// Scripts the device side of the VLF element. Appending to results plays the part of a new
// measurement result, which refers by uuid to an element of shots. The element's reaction is read
// from the selected-shot path and from its saturation bar.
class VlfVoltageOverTime : public LiveViewCase
{
protected:
    VlfVoltageOverTime() : LiveViewCase("VLF") {}
    void SetUp() override
    {
        // The base class makes the serial from which the entries and paths below are named, so it
        // has to run first. A fatal assertion in it only leaves that function, hence the check
        // before going on.
        LiveViewCase::SetUp();
        if (HasFatalFailure())
            return;
        results = EntryNamed<DacResultV1>(serial);
        shots = EntryNamed<ShotV1>(serial + QStringLiteral("_shots"));
        ASSERT_TRUE(results && shots);
        // The shots entry is named differently from the results entry, and its uuid is published
        // in the device's catalog to connect it with this serial.
        ASSERT_TRUE(Write(DevicePath(serial, {"catalog", "shot", "entry"}), shots->getUuid()));
        // No row expects this text, so a match later proves that the path has been written since.
        ASSERT_TRUE(Write(selectedShotPath(), QStringLiteral("none yet")));
    }
    QString selectedShotPath() const { return DevicePath(serial, {"selected_dac_shot_uuid"}); }
    // A shot of 8000 samples with one PD pulse of the percentage of full scale at the sample.
    QString addShot(double percent, int sample)
    {
        Testing::SyntheticShotSpec spec;
        spec.samples = 8000;
        spec.adcResolution = 14;
        // A resolution of 14 bits gives a signed full scale of 8192, so 50 percent becomes a pulse
        // of 4096 and 93.75 percent one of 7680.
        spec.pulses = {qint32(qRound(percent / 100.0 * 8192.0))};
        spec.firstPulse = sample;
        // Gives the uuid of the appended element, which a result stores as its reference to the
        // shot.
        return AppendValue(shots, QVariant::fromValue(CommonDRELM::DataEntryPtr(
                                      std::make_shared<ShotV1>(Testing::MakeSyntheticShot(spec)))));
    }
    static QVariant result(const QString &shot, const QVector<int> &zeroCrossings)
    {
        auto made = std::make_shared<DacResultV1>();
        // Without a shot the reference is left unset rather than set to an empty text, so the
        // element meets a result that lacks the field.
        if (!shot.isEmpty())
            made->set(QStringLiteral("ShotDataRef"), shot);
        made->set(QStringLiteral("ZeroCrossings"), QVariant::fromValue(zeroCrossings));
        return QVariant::fromValue(CommonDRELM::DataEntryPtr(made));
    }

    EntryPtr results;
    EntryPtr shots;
};

// The bar shows the pulse in whole percent, cut off and not rounded: 93.75 gives 93 and 37.5 gives
// 37. With crossings at 2000 and 5000 a pulse at sample 4000 counts, while one at 6000 lies
// outside and leaves the bar at 0. Fewer than two crossings bound no range, which gives 0 and a
// warning with their number.
TEST_F(VlfVoltageOverTime, EachResultSelectsItsShotAndShowsItsSaturation)
{
    const auto element = MakeElement<LayoutElements::Diagrams::DacVlfVoltageOverTimeDiagram>(
        QStringLiteral("DacVlfVoltageOverTimeDiagram"), {{"serial_number", serial}},
        QSize(640, 480));
    ASSERT_TRUE(element);
    auto *saturation = element->findChild<Widgets::Saturation *>(QStringLiteral("saturation"));
    ASSERT_TRUE(saturation);
    auto *bar = saturation->findChild<QProgressBar *>();
    ASSERT_TRUE(bar);
    const QColor blue(QStringLiteral("#ff00388c"));
    const QColor red(235, 84, 58);

    const struct
    {
        const char *name;
        double percent;
        int pulseAt;
        bool withShot;
        QVector<int> zeroCrossings;
        int saturation;
        QColor color;
        QString warning;
    } rows[] = {
        {"pulse between the last two crossings", 50.0, 4000, true, {10, 2000, 5000}, 50, blue, {}},
        {"above 90 percent", 93.75, 3000, true, {10, 2000, 5000}, 93, red, {}},
        {"pulse past the last crossing", 62.5, 6000, true, {10, 2000, 5000}, 0, blue, {}},
        {"one zero crossing", 87.5, 3000, true, {10}, 0, blue, "zerocrossings=1"},
        {"without shot", 0.0, 0, false, {}, 0, blue, "zerocrossings=0"},
    };
    // All rows append to the same entry, so each one also has to replace what the row before it
    // left on the bar and in the path.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString shot = row.withShot ? addShot(row.percent, row.pulseAt) : QString();
        Testing::LogCapture log;
        ASSERT_FALSE(AppendValue(results, result(shot, row.zeroCrossings)).isEmpty());
        // Both conditions are needed. The last three rows all expect 0, so the bar alone could
        // match before the new result was handled; the selected shot tells the rows apart.
        EXPECT_TRUE(Testing::WaitUntil([&] {
            return Read(selectedShotPath()).toString() == shot && bar->value() == row.saturation;
        })) << Read(selectedShotPath()).toString().toStdString()
            << " " << bar->value();
        EXPECT_EQ(saturation->getCurrentColor(), row.color);
        const QString warning = QStringLiteral(
            "DacVlfVoltageOverTimeDiagram::displayResultInformation() invalid data ");
        // For a row without a warning the text searched for is the bare prefix, so an invalid-data
        // message with whatever count fails that row.
        EXPECT_EQ(log.contains(warning + row.warning), !QString(row.warning).isEmpty());
        if (row.saturation == 93)
            LiveViewScreenshot(*element, QStringLiteral("vlf_voltage_over_time"));
    }

    // An updated result selects its new shot and shows its saturation.
    const QString first = addShot(37.5, 3000);
    // The uuid of the result is kept because the second half rewrites this same element instead of
    // appending another.
    const QString uuid = AppendValue(results, result(first, {10, 5000}));
    ASSERT_TRUE(Testing::WaitUntil([&] { return bar->value() == 37; }));
    const QString second = addShot(75.0, 3000);
    // Writing by uuid changes an existing element. The element under test must react to updates as
    // well as to appended results, here by going from 37 to 75 and to the second shot.
    ASSERT_TRUE(results->getManipulationInterface()->writeDataElementValueByUuid(
        uuid, Bramlet::AppData::parsed, result(second, {10, 5000})));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return Read(selectedShotPath()).toString() == second && bar->value() == 75; }));
}

} // namespace
} // namespace PellwickOverTimeTests
