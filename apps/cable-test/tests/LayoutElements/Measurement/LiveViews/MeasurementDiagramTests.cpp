// The live measurement diagram: its display states, the selected shot it publishes, the
// saturation of each shot, the diagram with its placeholders, and a repeated repository report.
#include "LiveViewTestSupport.h"

#include <LayoutElements/Measurement/DacMeasurementDiagram.h>

#include <Testing/LogCapture.h>

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <qwt_plot_curve.h>
#include <qwt_scale_div.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>

namespace LiveViewTests {
namespace {

using LayoutElements::Measurement::DacMeasurementDiagram;
using Monitor = Utilities::Diagrams::DiagramRepositoryMonitor;

class MeasurementDiagramTest : public LiveViewCase
{
protected:
    void show()
    {
        element = shownFor<DacMeasurementDiagram>(QStringLiteral("DacMeasurementDiagram"),
                                                  QSize(640, 360));
    }
    QString page() const
    {
        return element->findChild<QStackedWidget *>(QStringLiteral("swData"))
            ->currentWidget()
            ->objectName();
    }
    int saturation() const
    {
        return element->findChild<QProgressBar *>(QStringLiteral("pbSaturation"))->value();
    }
    QString selectedShot() const { return Read(device({"selected_dac_shot_uuid"})).toString(); }
    const QLayout *diagramLayout() const
    {
        return element->findChild<QLayout *>(QStringLiteral("verticalLayoutDiagram"));
    }
    // The number of samples of the curve on the y axis; -1 without one.
    int curveSize(const int yAxis) const
    {
        const auto items = PlotItemsIn(diagramLayout(), yAxis);
        return items.size() == 1 ? int(static_cast<QwtPlotCurve *>(items.first())->dataSize()) : -1;
    }

    // The x width of the drawn points of the curve on the y axis; -1 without one.
    double curveWidth(const int yAxis) const
    {
        const auto items = PlotItemsIn(diagramLayout(), yAxis);
        return items.size() == 1
                   ? static_cast<const QwtPlotItem *>(items.first())->boundingRect().width()
                   : -1.0;
    }

    static QVariant Read(const QString &path) { return PellwickTests::Read(path); }

    std::unique_ptr<DacMeasurementDiagram> element;
};

TEST_F(MeasurementDiagramTest, FollowsAcquisitionAndResultsOfTheDevice)
{
    write(device({"selected_dac_shot_uuid"}), QStringLiteral("an earlier shot"));
    show();
    // Placing the element clears the selected shot.
    EXPECT_TRUE(Testing::WaitUntil([&] { return selectedShot().isEmpty(); }));
    EXPECT_EQ(page(), QStringLiteral("pageDisplayData"));
    EXPECT_EQ(element->findChild<QLabel *>(QStringLiteral("lblWaitForData"))->text(),
              QStringLiteral("Please wait, measurement is in progress ..."));

    write(device({"response", "start_acquisition"}), true);
    EXPECT_TRUE(Testing::WaitUntil([&] { return page() == QLatin1String("pageWaitForData"); }));
    EXPECT_EQ(saturation(), 0);
    livePicture(*element, QStringLiteral("measurement_diagram_waiting"));
    write(device({"response", "start_acquisition"}), false);

    deliverShot(50.0, {100, 300});
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return page() == QLatin1String("pageDisplayData") && selectedShot() == lastShot; }));
    EXPECT_NEAR(saturation(), 50, 1);

    // The acquisition going off leaves the display as it is.
    EXPECT_EQ(page(), QStringLiteral("pageDisplayData"));

    Testing::LogCapture log;
    deliverShot(50.0, {});
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return log.contains(QStringLiteral(
            "DacMeasurementDiagram::displayResultInformation() invalid data zerocrossings=0"));
    }));
    EXPECT_TRUE(Testing::WaitUntil([&] { return selectedShot().isEmpty() && saturation() == 0; }));
    EXPECT_EQ(page(), QStringLiteral("pageDisplayData"));
}

// Every shot is waited for on the wait page, the one before it on display too: its saturation
// goes to 0 while the selected shot stays until the next result replaces it.
TEST_F(MeasurementDiagramTest, EveryShotIsWaitedForOnTheWaitPage)
{
    loadDiagramsAndProviders();
    write(device({"measurement_sequence_status"}), QStringLiteral("running"));
    show();
    deliverShot(40.0, {100, 300, 500});
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return page() == QLatin1String("pageDisplayData") && selectedShot() == lastShot &&
               curveSize(QwtPlot::yLeft) > 0;
    }));
    EXPECT_NEAR(saturation(), 40, 1);
    const QString shown = selectedShot();

    write(device({"response", "start_acquisition"}), true);
    ASSERT_TRUE(Testing::WaitUntil([&] { return page() == QLatin1String("pageWaitForData"); }));
    EXPECT_EQ(saturation(), 0);
    EXPECT_EQ(selectedShot(), shown);
    livePicture(*element, QStringLiteral("measurement_diagram_next_shot"));
    write(device({"response", "start_acquisition"}), false);

    deliverShot(60.0, {100, 300});
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return page() == QLatin1String("pageDisplayData") && selectedShot() == lastShot; }));
    EXPECT_NE(selectedShot(), shown);
    EXPECT_NEAR(saturation(), 60, 1);
}

// A test that ends during its shot (an abort) brings no result: the wait ends with the test,
// while a running test keeps waiting when the acquisition goes off.
TEST_F(MeasurementDiagramTest, TheWaitForAShotEndsWithTheTest)
{
    write(device({"measurement_sequence_status"}), QStringLiteral("running"));
    show();
    write(device({"response", "start_acquisition"}), true);
    ASSERT_TRUE(Testing::WaitUntil([&] { return page() == QLatin1String("pageWaitForData"); }));
    write(device({"response", "start_acquisition"}), false);
    EXPECT_FALSE(
        Testing::WaitUntil([&] { return page() == QLatin1String("pageDisplayData"); }, 300));
    write(device({"measurement_sequence_status"}), QStringLiteral("idle"));
    EXPECT_TRUE(Testing::WaitUntil([&] { return page() == QLatin1String("pageDisplayData"); }));
    EXPECT_EQ(saturation(), 0);
}

// A test held during its shot (a lost link, a device error) takes no shot: the wait page says
// it is held until the test goes on.
TEST_F(MeasurementDiagramTest, AHeldTestSaysItIsHeldNotInProgress)
{
    write(device({"measurement_sequence_status"}), QStringLiteral("running"));
    show();
    const QString inProgress = QStringLiteral("Please wait, measurement is in progress ...");
    const QString isHeld = QStringLiteral("The test is held: no shot is taken until it goes on.");
    auto *waiting = element->findChild<QLabel *>(QStringLiteral("lblWaitForData"));
    ASSERT_TRUE(waiting);
    write(device({"response", "start_acquisition"}), true);
    ASSERT_TRUE(Testing::WaitUntil([&] { return page() == QLatin1String("pageWaitForData"); }));
    EXPECT_EQ(waiting->text(), inProgress);

    write(device({"test_held"}), true);
    EXPECT_TRUE(Testing::WaitUntil([&] { return waiting->text() == isHeld; }))
        << waiting->text().toStdString();
    livePicture(*element, QStringLiteral("measurement_diagram_held"));

    write(device({"test_held"}), false);
    EXPECT_TRUE(Testing::WaitUntil([&] { return waiting->text() == inProgress; }))
        << waiting->text().toStdString();
}

// The page entered again after an acquisition that began and ended while it was away (another
// page's shot): the diagram shows the device as it is, with no wait for a shot, with or without
// a shot on display.
TEST_F(MeasurementDiagramTest, EnteredAgainAfterAnAcquisitionEndedItWaitsForNoShot)
{
    loadDiagramsAndProviders();
    // The device's answer is there before the page, as a connected device has it.
    write(device({"response", "start_acquisition"}), false);
    show();
    const auto awayForAShot = [&] {
        write(device({"response", "start_acquisition"}), true);
        EXPECT_TRUE(Testing::WaitUntil([&] { return page() == QLatin1String("pageWaitForData"); }));
        element->hide();
        write(device({"response", "start_acquisition"}), false);
        EXPECT_TRUE(Testing::WaitUntil([&] {
            return !Read(device({"response", "start_acquisition"})).toBool();
        }));
        element->show();
    };
    awayForAShot();
    EXPECT_EQ(page(), QStringLiteral("pageDisplayData"));
    livePicture(*element, QStringLiteral("measurement_diagram_entered_again"));

    deliverShot(40.0, {100, 300, 500});
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return page() == QLatin1String("pageDisplayData") && qAbs(saturation() - 40) <= 1;
    }));
    awayForAShot();
    EXPECT_EQ(page(), QStringLiteral("pageDisplayData"));
    EXPECT_EQ(saturation(), 0);
}

TEST_F(MeasurementDiagramTest, DrawsThePeriodsOfTheSelectedShotWithVoltageLabels)
{
    loadDiagramsAndProviders();
    show();
    ASSERT_TRUE(Testing::WaitUntil([&] { return curveSize(QwtPlot::yLeft) >= 0; }));
    EXPECT_EQ(curveSize(QwtPlot::yRight), 0);
    // The fixed instance that stored settings rely on.
    EXPECT_TRUE(PellwickTests::Exists(
        modulesPath({"diagrams", "instances", "DrelmDacMeasurementPeriodDataDiagram",
                     DacMeasurementDiagram::InstanceId()})));

    deliverShot(30.0, {100, 300, 500});
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return curveSize(QwtPlot::yLeft) > 0 && curveSize(QwtPlot::yRight) > 0; }));
    // The placeholder with its quotes made the voltage axis show its labels.
    auto *plot = diagramLayout()->itemAt(0)->widget()->findChild<QwtPlot *>();
    ASSERT_TRUE(plot);
    // Once the axis has taken its interval from the shot.
    EXPECT_TRUE(Testing::WaitUntil([plot] {
        return plot->axisScaleDraw(QwtPlot::yRight)->hasComponent(QwtAbstractScaleDraw::Labels);
    }));
    livePicture(*element, QStringLiteral("measurement_diagram"));
}

// The curves keep only the points they draw: drawn again for a wider diagram, they ask their
// providers, which give the newest shot.
TEST_F(MeasurementDiagramTest, AWiderDiagramDrawsTheNewestShotAgain)
{
    loadDiagramsAndProviders();
    show();
    ASSERT_TRUE(Testing::WaitUntil([&] { return curveSize(QwtPlot::yRight) >= 0; }));
    // Windows of 2000 and then 8000 samples of the test voltage, 0.5 us apart.
    deliverShot(30.0, {100, 1100, 2100});
    ASSERT_TRUE(Testing::WaitUntil([&] { return qAbs(curveWidth(QwtPlot::yRight) - 999.5) < 1; }));
    deliverShot(60.0, {100, 2100, 4100, 6100, 8100});
    // Drawn on the time axis of the newest shot: a load before it took the axis keeps less.
    ASSERT_TRUE(Testing::WaitUntil([&] { return qAbs(curveWidth(QwtPlot::yRight) - 3999.5) < 1; }));
    const int drawn = curveSize(QwtPlot::yRight);

    element->resize(1280, 360);
    EXPECT_TRUE(Testing::WaitUntil([&] { return curveSize(QwtPlot::yRight) > drawn; }));
    EXPECT_NEAR(curveWidth(QwtPlot::yRight), 3999.5, 1);
}

// The time axis shows no numbers before the first shot, then times with their unit.
TEST_F(MeasurementDiagramTest, TheTimeAxisShowsItsUnitOnceTheShotIsDrawn)
{
    loadDiagramsAndProviders();
    show();
    ASSERT_TRUE(Testing::WaitUntil([&] { return curveSize(QwtPlot::yLeft) >= 0; }));
    auto *plot = diagramLayout()->itemAt(0)->widget()->findChild<QwtPlot *>();
    ASSERT_TRUE(plot);
    const auto labels = [plot](const int axis) {
        QStringList texts;
        const QwtScaleDraw *draw = plot->axisScaleDraw(axis);
        if (draw->hasComponent(QwtAbstractScaleDraw::Labels))
            for (const double tick : plot->axisScaleDiv(axis).ticks(QwtScaleDiv::MajorTick))
                texts << draw->label(tick).text();
        return texts;
    };
    EXPECT_EQ(labels(QwtPlot::xBottom), QStringList());
    livePicture(*element, QStringLiteral("measurement_diagram_before_shot"));

    deliverShot(30.0, {100, 300, 500});
    ASSERT_TRUE(Testing::WaitUntil([&] { return labels(QwtPlot::xBottom).size() > 1; }));
    for (const QString &time : labels(QwtPlot::xBottom))
        EXPECT_TRUE(time.endsWith(QStringLiteral("s"))) << time.toStdString();
    livePicture(*element, QStringLiteral("measurement_diagram_time_axis"));
}

TEST_F(MeasurementDiagramTest, ARepeatedRepositoryReportReplacesTheDiagram)
{
    loadDiagramsAndProviders();
    show();
    ASSERT_TRUE(Testing::WaitUntil([&] { return diagramLayout()->count() == 1; }));
    const QPointer<QWidget> first = diagramLayout()->itemAt(0)->widget();

    ASSERT_TRUE(QMetaObject::invokeMethod(
        element.get(), "onDiagramRepositoryCreated",
        Q_ARG(Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus, Monitor::Created)));
    EXPECT_EQ(diagramLayout()->count(), 1);
    EXPECT_NE(diagramLayout()->itemAt(0)->widget(), first.data());
    EXPECT_TRUE(Testing::WaitUntil([&] { return Released(first); }));

    // A report that the repository is gone changes nothing.
    ASSERT_TRUE(QMetaObject::invokeMethod(
        element.get(), "onDiagramRepositoryCreated",
        Q_ARG(Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus, Monitor::NotCreated)));
    EXPECT_EQ(diagramLayout()->count(), 1);
}

} // namespace
} // namespace LiveViewTests
