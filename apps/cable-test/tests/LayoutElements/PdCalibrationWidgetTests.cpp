// The calibration input and the PD calibration diagram: the charge typed or picked into the
// request, the diagram drawn by the diagram module with the line at the calibration's peak level.
#include "PdCalibrationTestSupport.h"

#include <LayoutElements/CalibrationInputSelection.h>
#include <Widgets/PdCalibration/PdCalibrationDiagram.h>
#include <Widgets/Saturation.h>

#include <Utilities/Widgets/NumericLineEdit.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <qwt_plot_marker.h>
#include <qwt_text.h>

#include <cmath>

namespace PellwickPdCalibrationTests {
namespace {

using LayoutElements::CalibrationInputSelection;
using Widgets::PdCalibrationDiagram;

// MarkerOfColour finds the peak line by this pen colour alone. If the diagram draws the line in
// another colour, the waits below run out although a line is there.
const QColor cPeakMarkerColour(QStringLiteral("#D45400"));

// An element on a device whose request and response hold the initial calibration target.
struct InputCase
{
    // Fatal assertions cannot be used in a constructor, so the steps here only record failures;
    // each case asserts on edit before it goes on.
    InputCase()
    {
        // The texts expected below, such as "50 pC", depend on the unit specifications and the C
        // locale, so these are set up before the element exists.
        UseApplicationConversions();
        request = ModulesPath({"dac", "devices", serial, "request", "calibration_target"});
        EXPECT_TRUE(Write(request, QStringLiteral("100.0 pC")));
        EXPECT_TRUE(Write(ModulesPath({"dac", "devices", serial, "response", "calibration_target"}),
                          QStringLiteral("100.0 pC")));
        element = PellwickElementTests::ShownElement<CalibrationInputSelection>(
            QStringLiteral("CalibrationInputSelection"), serial);
        edit = Child<QLineEdit>(*element, QStringLiteral("edtCount"));
        // The element hears the response later: once it shows this charge, it heard every
        // earlier write too.
        EXPECT_TRUE(Write(ModulesPath({"dac", "devices", serial, "response", "calibration_target"}),
                          QStringLiteral("50.0 pC")));
        // The null check comes first because the wait's lambda dereferences edit.
        EXPECT_TRUE(edit && Testing::WaitUntil([&] { return edit->text() == "50 pC"; }));
    }
    // Default member initialisers run before the constructor's body, which already builds its
    // paths from this name. A unique name keeps the cases from sharing attributes.
    QString serial = Testing::UniqueName(QStringLiteral("CAL-INPUT"));
    QString request;
    std::unique_ptr<CalibrationInputSelection> element;
    QLineEdit *edit = nullptr;
};

TEST(CalibrationInputSelection, EveryPresetWritesTheConvertersTextOfItsCharge)
{
    ASSERT_TRUE(AppConfig());
    InputCase input;
    ASSERT_TRUE(input.edit);
    auto *button =
        Child<QToolButton>(*input.element, QStringLiteral("tbPredefinedCalibrationInput"));
    ASSERT_TRUE(button && button->menu());
    const auto converter =
        Child<Utilities::Widgets::NumericLineEdit>(*input.element, "wCalibrationInput")
            ->getConverter();
    // The response's text as the converter shows it.
    EXPECT_EQ(input.edit->text(), converter.convertValue(50.0));
    // Menu actions, names and PredefinedCharges are matched by index, so all three must keep the
    // same order and length. The size is asserted first because the loop indexes the actions by
    // it.
    const QStringList names{"cal50", "cal100", "cal500", "cal2000", "cal10000", "cal20000"};
    ASSERT_EQ(button->menu()->actions().size(), names.size());
    for (int index = 0; index < names.size(); ++index) {
        QAction *action = button->menu()->actions().at(index);
        const double charge = CalibrationInputSelection::PredefinedCharges().at(index);
        EXPECT_EQ(action->objectName(), names.at(index));
        EXPECT_EQ(action->property("c").toDouble(), charge);
        EXPECT_EQ(action->text(), converter.convertValue(charge));
    }
    // Picking 2000 pC writes its text in the fitting prefix, never the bare number.
    QAction *preset = button->menu()->actions().at(3);
    // Index 3 is "cal2000": 2000 pC are shown as 2.00 nC, and this very text has to arrive in the
    // request.
    EXPECT_EQ(preset->text(), QStringLiteral("2.00 nC"));
    preset->trigger();
    // The wait ends at any change from the initial text; the comparison after it then shows a
    // wrong text as such instead of as a timeout.
    ASSERT_TRUE(Testing::WaitUntil([&] { return Read(input.request) != "100.0 pC"; }, 10000));
    EXPECT_EQ(Read(input.request).toString(), preset->text());
}

TEST(CalibrationInputSelection, OnlyAPositiveChargeWithUnitReachesTheRequest)
{
    ASSERT_TRUE(AppConfig());
    InputCase input;
    ASSERT_TRUE(input.edit);
    // A widget gets the keyboard focus only while its window is active, and the typing below
    // relies on that focus.
    input.element->activateWindow();
    const auto type = [&](const QString &text) {
        input.edit->setFocus();
        // Selecting everything makes the typed text replace the old one instead of adding to it;
        // Return then commits it.
        input.edit->selectAll();
        QTest::keyClicks(input.edit, text);
        QTest::keyClick(input.edit, Qt::Key_Return);
    };
    auto *numeric = Child<Utilities::Widgets::NumericLineEdit>(*input.element, "wCalibrationInput");
    const struct
    {
        const char *typed;
        bool parses;
    } rows[] = {{"0 pC", true}, {"-50 pC", true}, {"charge", false}};
    // The edit showed the response's 50 pC at first. After a rejected number it shows the
    // request's 100 pC, so the wait can tell that the fallback has happened.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        type(QString::fromLatin1(row.typed));
        // A charge the edit would bring to its limit gives way to the request's charge; text that
        // is none stays marked invalid.
        if (row.parses)
            EXPECT_TRUE(Testing::WaitUntil([&] { return input.edit->text() == "100 pC"; }));
        else
            EXPECT_FALSE(numeric->hasValidInput());
        EXPECT_EQ(Read(input.request).toString(), QStringLiteral("100.0 pC"));
    }
    // The valid charge comes last because it changes the request, and every row above compares
    // with the initial 100.0 pC.
    type(QStringLiteral("250 pC"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return Read(input.request) != "100.0 pC"; }, 5000));
    EXPECT_EQ(Read(input.request).toString(), QStringLiteral("250 pC"));
}

// The diagram of a device of its own; the device's live calibration entry.
struct DiagramCase
{
    // device is declared before live and is therefore initialised first; swapping the two members
    // would pass an unconstructed string to LiveEntry.
    DiagramCase() : live(LiveEntry(device)) {}
    std::unique_ptr<PdCalibrationDiagram> shown()
    {
        auto diagram = std::make_unique<PdCalibrationDiagram>(ElementContext(), device);
        diagram->resize(600, 400);
        diagram->show();
        return diagram;
    }
    QString device = Testing::UniqueName(QStringLiteral("PD-DIAGRAM"));
    EntryPtr live;
};

// The expected level is the smallest peak times saturation divided by maximum. For the first row
// that is -0.3 * 60 / 1.2 = -15: the smallest by sign, not by magnitude. A missing, zero or tiny
// maximum counts as one, giving 0.4 * 50 / 1 = 20, while 1e-9 is still divided by and gives 2e10.
TEST(PdCalibrationDiagram, PeakLineLiesAtTheSmallestPeakTimesSaturationOverMaximum)
{
    ASSERT_TRUE(AppConfig());
    ASSERT_TRUE(DiagramRepository());
    const struct
    {
        const char *name;
        QVector<double> peaks;
        double saturation;
        QVariant maximum;
        double level;
    } rows[] = {
        {"three peaks", {0.8, -0.3, 0.5}, 60.0, 1.2, -15.0},
        {"no maximum divides by one", {0.4, 0.9}, 50.0, QVariant(), 20.0},
        {"zero maximum divides by one", {0.4}, 50.0, 0.0, 20.0},
        {"tiny maximum divides by one", {0.4}, 50.0, -1e-13, 20.0},
        {"small maximum is kept", {0.4}, 50.0, 1e-9, 0.4 * 50.0 / 1e-9},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Every row gets a device and diagram of its own, so a line from the row before cannot
        // satisfy the wait.
        DiagramCase diagramCase;
        auto diagram = diagramCase.shown();
        ASSERT_FALSE(AppendValue(diagramCase.live, QVariant::fromValue(PdCalibration(
                                                       row.saturation, "calibrated", row.maximum,
                                                       row.peaks, "2.00 nC")))
                         .isEmpty());
        ASSERT_TRUE(Testing::WaitUntil(
            [&] { return MarkerOfColour(*diagram, cPeakMarkerColour) != nullptr; }, 10000));
        // The marker is looked up again because the wait reports only that one was found.
        const QwtPlotMarker *marker = MarkerOfColour(*diagram, cPeakMarkerColour);
        EXPECT_DOUBLE_EQ(marker->yValue(), row.level);
        // An infinite level would mean that a maximum near zero had been divided by.
        EXPECT_TRUE(std::isfinite(marker->yValue()));
        EXPECT_EQ(marker->lineStyle(), QwtPlotMarker::HLine);
        EXPECT_EQ(marker->linePen().style(), Qt::DashDotLine);
        EXPECT_EQ(marker->label().text(), QStringLiteral("2.00 nC"));
        EXPECT_EQ(marker->labelAlignment(), Qt::AlignRight | Qt::AlignTop);
    }
}

TEST(PdCalibrationDiagram, EveryRefreshReportsTheStatusAndAPeaklessOneKeepsTheLine)
{
    ASSERT_TRUE(AppConfig());
    ASSERT_TRUE(DiagramRepository());
    DiagramCase diagramCase;
    auto diagram = diagramCase.shown();
    // Both spies are attached before the first value is appended, so no signal of that refresh is
    // missed.
    QSignalSpy statuses(diagram.get(), &PdCalibrationDiagram::calibrationStatusChanged);
    QSignalSpy saturations(diagram.get(), &PdCalibrationDiagram::saturationChanged);
    const QString uuid = AppendValue(
        diagramCase.live,
        QVariant::fromValue(PdCalibration(60.0, "not calibrated", 1.2, {0.8, -0.3, 0.5})));
    ASSERT_TRUE(Testing::WaitUntil([&] { return statuses.size() == 1; }, 10000));
    EXPECT_EQ(statuses.at(0).at(0).value<CommonDRELM::CalibrationStatus>(),
              CommonDRELM::NotCalibrated);
    // The saturation has no wait of its own: it must have been reported by the time the status
    // has.
    ASSERT_EQ(saturations.size(), 1);
    EXPECT_EQ(saturations.at(0).at(0).toDouble(), 60.0);
    auto *bar = diagram->findChild<QProgressBar *>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->value(), 60);
    ASSERT_TRUE(MarkerOfColour(*diagram, cPeakMarkerColour));

    // The same status again, no peaks and a saturation that is no number: the status is
    // reported again, the saturation is not, the line stays where it was.
    const auto element = diagramCase.live->getQueryInterface()->getDataElementByUuid(uuid);
    ASSERT_TRUE(element);
    // The existing element is updated through its uuid instead of a second one being appended, so
    // the diagram has to react to a change of the calibration it already shows.
    ASSERT_TRUE(element->getManipulationInterface()->updateElement(
        Bramlet::AppData::parsed,
        QVariant::fromValue(PdCalibration("high", "not calibrated", 1.2, {})),
        quint64(QDateTime::currentMSecsSinceEpoch()), true, Bramlet::Notification::AnyUpdatePoint));
    ASSERT_TRUE(Testing::WaitUntil([&] { return statuses.size() == 2; }, 10000));
    EXPECT_EQ(statuses.at(1).at(0).value<CommonDRELM::CalibrationStatus>(),
              CommonDRELM::NotCalibrated);
    // Checked after the second status has arrived, so a saturation reported ahead of that status
    // would be counted here.
    EXPECT_EQ(saturations.size(), 1);
    EXPECT_EQ(bar->value(), 60);
    const QwtPlotMarker *marker = MarkerOfColour(*diagram, cPeakMarkerColour);
    ASSERT_TRUE(marker);
    // The level still comes from the first calibration, -0.3 * 60 / 1.2; the update brought no
    // peak to compute another from.
    EXPECT_DOUBLE_EQ(marker->yValue(), -15.0);
}

TEST(PdCalibrationDiagram, CalibrationBeforeTheDiagramGetsItsLineOnceTheDiagramIsMade)
{
    ASSERT_TRUE(AppConfig());
    const RepositoryPtr repository = DiagramRepository();
    ASSERT_TRUE(repository);
    // A context whose diagram repository is published only later.
    auto context = std::make_shared<Shared::GuiContexts::GuiContexts>();
    // The modules path is the shared one, so the diagram still finds the device's live
    // calibration; only the Type(0) path, where the repository is looked up, differs.
    context->setGuiContextByType(
        Shared::GuiContexts::Modules,
        ElementContext()->getGuiContextByType(Shared::GuiContexts::Modules));
    // The unique last element gives a path at which no repository has been published yet.
    context->setGuiContextByType(
        Shared::GuiContexts::Type(0),
        {QStringLiteral("pd_calibration_tests"), Testing::UniqueName(QStringLiteral("late"))});
    const QString device = Testing::UniqueName(QStringLiteral("PD-LATE"));
    const EntryPtr live = LiveEntry(device);
    PdCalibrationDiagram diagram(context, device);
    diagram.resize(600, 400);
    diagram.show();
    QSignalSpy statuses(&diagram, &PdCalibrationDiagram::calibrationStatusChanged);
    ASSERT_FALSE(
        AppendValue(live, QVariant::fromValue(PdCalibration(60.0, "calibrated", 1.2, {0.8, -0.3})))
            .isEmpty());
    // The status arrives without any plot, which proves that the calibration was handled before
    // the diagram existed. The absence of the marker means something only after this wait.
    ASSERT_TRUE(Testing::WaitUntil([&] { return statuses.size() == 1; }, 10000));
    EXPECT_FALSE(MarkerOfColour(diagram, cPeakMarkerColour));

    // This is the path LoadDiagramModule reads its repository from, below this context's own
    // Type(0) path. No further calibration is appended afterwards, so the line has to come from
    // the one received earlier.
    ASSERT_TRUE(AppConfig()->getAttributesManipulationInterface()->createAttribute(
        AppConfig()->getPathFromPathElements(
            context->getGuiContextByType(Shared::GuiContexts::Type(0)) +
            QStringList{"diagrams", "diagram_repository"}),
        QVariant::fromValue(repository), Bramlet::Notification::PostCreate,
        Bramlet::AppConfig::ReadWriteAccess));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return MarkerOfColour(diagram, cPeakMarkerColour) != nullptr; }, 10000));
    // The smallest of the two peaks is -0.3, which again gives -0.3 * 60 / 1.2 = -15.
    EXPECT_DOUBLE_EQ(MarkerOfColour(diagram, cPeakMarkerColour)->yValue(), -15.0);
}

} // namespace
} // namespace PellwickPdCalibrationTests
