// The TDR calibrations of an opened test's cable: the list and its newest selection, the
// published selection, the length axis scaled from the calibration, tests without cable or
// analysis.
#include "AnalysisViewsTestSupport.h"

#include <LayoutElements/Analysis/Views/DacCableTdrCalibrations.h>

#include <Analysis/utils/StorageEntryHelpers.h>

#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>
#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <QListWidget>

#include <qwt_plot_canvas.h>
#include <qwt_plot_zoomer.h>

#include <QTest>
#include <cmath>

namespace AnalysisViewsTests {
namespace {

using CommonDRELM::Entries::Calibration::DacTdrCalibrationV1;
using LayoutElements::Analysis::DacCableTdrCalibrations;

// Used to read the current axis values of the calibration diagram and to find its recorded
// creation with the placeholders.
const QString TdrSpecification = QStringLiteral("DrelmAnalysisTdrCalibrationDiagram");
// The list items carry the calibration's uuid in this role, while Qt::UserRole holds the text that
// the item displays. The number has to match the role the view writes, or the uuids read back are
// empty.
constexpr int TdrUuidRole = Qt::UserRole + 1;

// The order of calls matters here: calibrations are stored first, since the uuids this returns are
// what the cable refers to; then the test is opened with that cable, and then the view is shown.
// The tests compare the list, the property widgets and the diagram with the selection published as
// an instance value.
class TdrCalibrationsTest : public AnalysisViewsTest
{
protected:
    // A calibration of the count of samples stamped at the time; its uuid.
    QString storeCalibration(const quint64 stamp, const int count = 100,
                             const double sampleRate = 400e6)
    {
        CommonDRELM::Entries::Results::Space2D::SampleInformationV1 samples;
        // A step down a tenth into the trace, decaying after it.
        QVector<qint32> trace(count);
        // With 100 samples the first ten are 0, the eleventh drops to about -904 and the last has
        // decayed to about -371. The conversion to qint32 cuts off the fraction.
        for (int index = 0; index < count; ++index)
            trace[index] = index < count / 10 ? 0 : qint32(-1000 * std::exp(-0.01 * index));
        samples.setSampleData(trace);
        DacTdrCalibrationV1 calibration;
        calibration.set(QStringLiteral("CalibrationData"), QVariant::fromValue(samples));
        calibration.set(QStringLiteral("SampleRate"), sampleRate);
        calibration.set(QStringLiteral("Gain"), 11u);
        calibration.set(QStringLiteral("Saturation"), 0.25);
        const EntryPtr entry = Analysis::utils::getOrCreateStorageEntry<DacTdrCalibrationV1>(
            AppData(), storage, 0, Bramlet::AppData::LoadNoData);
        // An EXPECT, because a fatal assertion cannot be used in a function that returns a value.
        // Without an entry the failure is recorded and the caller gets an empty uuid.
        EXPECT_TRUE(entry);
        return entry ? entry->getManipulationInterface()->appendDataElement(
                           stamp, Bramlet::AppData::parsed, QVariant::fromValue(calibration),
                           Bramlet::Notification::PostCreate)
                     : QString();
    }
    // Opens a DAC test whose cable of the velocity refers to the calibrations.
    void openWithCalibrations(const QStringList &references, const double velocity = 160.0)
    {
        CableV1 cable = TestCable(1000.0);
        cable.set(QStringLiteral("Velocity"), velocity);
        // The order of the references is the order of the rows in the list, whatever the stamps
        // say.
        cable.set(QStringLiteral("TdrCalibrationRef"), references);
        open(QStringLiteral("dac_mode"), cable);
    }
    std::unique_ptr<DacCableTdrCalibrations> shownCalibrations()
    {
        return shown<DacCableTdrCalibrations>(QStringLiteral("DacCableTdrCalibrations"),
                                              QSize(800, 420));
    }
    static QStringList listedUuids(const QWidget &element)
    {
        QStringList uuids;
        const auto *list = element.findChild<QListWidget *>(QStringLiteral("lwTdrCalibrations"));
        // A missing list reads as one without rows, so the comparison in the test fails instead of
        // a null pointer being followed.
        for (int row = 0; list && row < list->count(); ++row)
            uuids << list->item(row)->data(TdrUuidRole).toString();
        return uuids;
    }
    static QStringList propertyWidgets(const QWidget &element)
    {
        QStringList names;
        for (const auto *widget :
             element.findChildren<CommonDRELM::DataEntryPropertyDisplayWidget *>())
            names << widget->objectName();
        // Sorted so that the comparison does not depend on the order of the child widgets.
        // Capitals come before small letters, hence "Length" and "Velocity" stand ahead of
        // "tdrGain" and "tdrSaturation" in the expected lists.
        names.sort();
        return names;
    }
    // Gives an empty string for a cleared selection and for one that was never published alike; a
    // test that has to tell them apart looks at the variant itself.
    QString selected() const { return instanceValue({"selected_tdr_calibration_uuid"}).toString(); }
};

TEST_F(TdrCalibrationsTest, ListsTheReferencedCalibrationsAndSelectsTheNewest)
{
    // The stamps 10, 30 and 20 put the newest calibration in the middle of the list, so neither
    // picking the first row nor picking the last one would pass.
    const QString a = storeCalibration(10);
    const QString b = storeCalibration(30);
    const QString c = storeCalibration(20);
    // A reference without calibration is left out.
    openWithCalibrations({a, QStringLiteral("{no-such-calibration}"), b, c});
    const auto element = shownCalibrations();
    EXPECT_EQ(listedUuids(*element), (QStringList{a, b, c}));
    const auto *list = element->findChild<QListWidget *>(QStringLiteral("lwTdrCalibrations"));
    ASSERT_TRUE(list && list->currentItem());
    EXPECT_EQ(list->currentItem()->data(TdrUuidRole).toString(), b);
    EXPECT_EQ(list->currentItem()->text(), list->currentItem()->data(Qt::UserRole).toString());
    EXPECT_TRUE(Testing::WaitUntil([&] { return selected() == b; }, cWaitMilliseconds));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return propertyWidgets(*element) ==
                   QStringList{"Length", "Velocity", "tdrGain", "tdrSaturation"};
        },
        cWaitMilliseconds))
        << propertyWidgets(*element).join(',').toStdString();
    // isHidden() asks for the state set on this widget itself, so the answer does not depend on
    // whether its parents are visible.
    EXPECT_FALSE(element->findChild<QWidget *>(QStringLiteral("wDiagram"))->isHidden());
    viewScreenshot(*element, QStringLiteral("TdrCalibrations"));

    // Clearing the selection publishes no calibration and hides the diagram. The list takes
    // the focus first: a list focused without current item makes its first item current.
    auto *focused = const_cast<QListWidget *>(list);
    // A widget gets the keyboard focus only in the active window, so the window is activated
    // before the list asks for it.
    QApplication::setActiveWindow(element.get());
    focused->setFocus();
    ASSERT_TRUE(Testing::WaitUntil([&] { return focused->hasFocus(); }, cWaitMilliseconds));
    focused->setCurrentItem(nullptr);
    EXPECT_TRUE(Testing::WaitUntil([&] { return selected().isEmpty(); }, cWaitMilliseconds));
    EXPECT_TRUE(element->findChild<QWidget *>(QStringLiteral("wDiagram"))->isHidden());
    // Velocity and length belong to the cable and stay; the gain and the saturation belong to the
    // calibration and go with the selection.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return propertyWidgets(*element) == QStringList{"Length", "Velocity"};
        },
        cWaitMilliseconds))
        << propertyWidgets(*element).join(',').toStdString();

    // A click on another calibration selects it.
    const QRect rect = list->visualItemRect(list->item(2));
    // The rectangle of an item is given in viewport coordinates, so the click goes to the viewport
    // and not to the list around it. Row 2 holds c, as the unknown reference took no row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    EXPECT_TRUE(Testing::WaitUntil([&] { return selected() == c; }, cWaitMilliseconds));
}

// Calibrations whose entry the file has let go of are listed once it is there again; the list
// is busy meanwhile and usable after.
TEST_F(TdrCalibrationsTest, CalibrationsOfAnUnloadedEntryAreListedOnceItLoads)
{
    const QString calibration = storeCalibration(10);
    // Fetches the entry that the calibration was just stored in, to learn the uuid by which it is
    // unloaded.
    const EntryPtr entry = Analysis::utils::getOrCreateStorageEntry<DacTdrCalibrationV1>(
        AppData(), storage, 0, Bramlet::AppData::LoadNoData);
    ASSERT_TRUE(entry);
    const QString entryUuid = entry->getUuid();
    openWithCalibrations({calibration});
    // Unloaded after the test is open and before the view is made, so the view starts with a
    // reference it cannot resolve yet. The next check proves that the entry is really gone,
    // without which the test would show nothing about loading.
    ASSERT_TRUE(storage->getManipulationInterface()->unloadDataEntry(entryUuid));
    ASSERT_FALSE(AppData()->getDataEntryInterface()->getDataEntryByUuid(entryUuid));
    const auto element = shownCalibrations();
    const auto *list = element->findChild<QListWidget *>(QStringLiteral("lwTdrCalibrations"));
    ASSERT_TRUE(list);
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return listedUuids(*element) == QStringList{calibration} && list->isEnabled(); },
        cWaitMilliseconds));
    // Read without a wait of its own: by the time the list is filled and enabled, the cursor has
    // to be back as well.
    EXPECT_NE(list->cursor().shape(), Qt::BusyCursor);
    EXPECT_TRUE(Testing::WaitUntil([&] { return selected() == calibration; }, cWaitMilliseconds));
}

// One calibration and the length axis expected for it. The bounds fit a step per sample of
// velocity / (2 * rate in MHz), with 50 samples before zero and the others after it. For 1050
// samples, 160 and 400 MHz the step is 0.2, which gives -10 and 200; for 2050 samples, 200 and 100
// MHz it is 1, which gives -50 and 2000.
struct AxisRow
{
    const char *name;
    int count;
    double velocity;
    double sampleRate;
    double minimum;
    double maximum;
};

class TdrCalibrationAxisTest : public TdrCalibrationsTest,
                               public ::testing::WithParamInterface<AxisRow>
{};

TEST_P(TdrCalibrationAxisTest, LengthAxisSpansTheCalibrationSamples)
{
    const AxisRow &row = GetParam();
    ASSERT_NO_FATAL_FAILURE(loadViewsModule());
    // The calibration is stored while the arguments are evaluated, so its uuid exists before the
    // cable that refers to it is built.
    openWithCalibrations({storeCalibration(10, row.count, row.sampleRate)}, row.velocity);
    const auto element = shownCalibrations();
    // The axis gets its range some time after the view is shown, so the test waits for the
    // maximum. The minimum is then read at once and has to be in place together with it.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return diagramValue(TdrSpecification, {"axes", "top", "maximum"}).toDouble() ==
                   row.maximum;
        },
        cWaitMilliseconds))
        << diagramValue(TdrSpecification, {"axes", "top", "maximum"}).toString().toStdString();
    EXPECT_DOUBLE_EQ(diagramValue(TdrSpecification, {"axes", "top", "minimum"}).toDouble(),
                     row.minimum);
    const DiagramCreation creation = lastCreation(TdrSpecification);
    EXPECT_EQ(creation.placeholders.value("%TESTUUID%"), information.getTestUuid());
    EXPECT_EQ(creation.placeholders.value("%CURRENTTDRCALIBRATIONUUIDPATH%"),
              instancePath({"selected_tdr_calibration_uuid"}));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return pointsOf(*element, QStringLiteral("TDR Calibration")) > 0; },
        cWaitMilliseconds))
        << pointsOf(*element, QStringLiteral("TDR Calibration"));
    viewScreenshot(*element, QStringLiteral("TdrCalibrationDiagram_%1").arg(row.name));
}

// The row's name becomes the suffix of the test name, where GoogleTest accepts letters, digits and
// underscores only; it is also part of the screenshot's file name.
INSTANTIATE_TEST_SUITE_P(
    Calibrations, TdrCalibrationAxisTest,
    ::testing::Values(AxisRow{"Count1050At400MHz", 1050, 160.0, 400e6, -10.0, 200.0},
                      AxisRow{"Count2050At100MHz", 2050, 200.0, 100e6, -50.0, 2000.0}),
    [](const ::testing::TestParamInfo<AxisRow> &info) { return std::string(info.param.name); });

TEST_F(TdrCalibrationsTest, ZoomedLengthAxisStaysWhenAnotherCalibrationIsChosen)
{
    ASSERT_NO_FATAL_FAILURE(loadViewsModule());
    // At the default rate and velocity a sample is 0.2 long, so the older calibration ends at 1000
    // * 0.2 = 200 and the newer one at 2000 * 0.2 = 400. The maximum thus tells which of the two
    // the axis was scaled from.
    const QString older = storeCalibration(10, 1050);
    const QString newer = storeCalibration(20, 2050);
    openWithCalibrations({older, newer});
    const auto element = shownCalibrations();
    const auto maximum = [&] {
        return diagramValue(TdrSpecification, {"axes", "top", "maximum"}).toDouble();
    };
    ASSERT_TRUE(Testing::WaitUntil([&] { return maximum() == 400.0; }, cWaitMilliseconds))
        << maximum();
    auto *plot = element->findChild<QwtPlot *>();
    ASSERT_TRUE(plot);
    QwtPlotZoomer *top = nullptr;
    // The canvas can carry a zoomer for each pair of axes; the one on the top axis is the one that
    // works on the length.
    for (auto *zoomer : plot->canvas()->findChildren<QwtPlotZoomer *>())
        if (zoomer->xAxis() == QwtPlot::xTop)
            top = zoomer;
    ASSERT_TRUE(top);
    top->zoom(QRectF(50.0, 0.0, 100.0, 1.0));
    // Index 0 is the zoom base, so a larger index confirms that the zoom took effect and the
    // following check is about a zoomed axis.
    ASSERT_GT(top->zoomRectIndex(), 0u);
    auto *list = element->findChild<QListWidget *>(QStringLiteral("lwTdrCalibrations"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(0)).center());
    ASSERT_TRUE(Testing::WaitUntil([&] { return selected() == older; }, cWaitMilliseconds));
    QCoreApplication::processEvents();
    // The older calibration is selected by now and would bring the maximum to 200 if the axis were
    // scaled again.
    EXPECT_EQ(maximum(), 400.0) << "the operator's zoom is left alone";
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return propertyWidgets(*element) ==
                   QStringList{"Length", "Velocity", "tdrGain", "tdrSaturation"};
        },
        cWaitMilliseconds));
    // Back at the zoom base, the next choice scales the axis again.
    top->zoom(0);
    // The older calibration is still the current one, and clicking it again would change nothing.
    // Choosing the newer one first makes the click after it a real change, whose 200 can come only
    // from a new scaling.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(1)).center());
    EXPECT_TRUE(Testing::WaitUntil([&] { return selected() == newer; }, cWaitMilliseconds));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(0)).center());
    EXPECT_TRUE(Testing::WaitUntil([&] { return maximum() == 200.0; }, cWaitMilliseconds))
        << maximum();
}

TEST_F(TdrCalibrationsTest, WithoutCableOrAnalysisNothingIsListedOrPublished)
{
    // Each row takes away one of the two conditions and keeps the other, so either one missing has
    // to be enough.
    const struct
    {
        const char *name;
        bool cable;
        bool analysis;
    } rows[] = {{"no cable", false, true}, {"no analysis", true, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        name = Testing::UniqueName(QStringLiteral("analysis"));
        // Stored in both rows, so an empty list is not due to a lack of stored calibrations.
        const QString calibration = storeCalibration(10);
        if (row.cable)
            openWithCalibrations({calibration});
        else
            open(QStringLiteral("dac_mode"), std::nullopt);
        // The test stays open under its old name while the view is made for one that nothing was
        // opened under.
        if (!row.analysis)
            name = Testing::UniqueName(QStringLiteral("unknown"));
        const auto element = shownCalibrations();
        QCoreApplication::processEvents();
        EXPECT_TRUE(listedUuids(*element).isEmpty());
        EXPECT_TRUE(propertyWidgets(*element).isEmpty());
        // Stricter than an empty string: the value must not have been set at all, not even to an
        // empty selection.
        EXPECT_FALSE(instanceValue({"selected_tdr_calibration_uuid"}).isValid());
    }
}

} // namespace
} // namespace AnalysisViewsTests
