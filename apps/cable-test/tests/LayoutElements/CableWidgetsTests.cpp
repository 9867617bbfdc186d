/*
 * Drives the TDR cable widgets from both ends: the tests write the distance, velocity and request
 * values that the widgets follow, click their buttons, and read the result back from the
 * catalogue's stored cable. The fixture connects the device first, because its serial is part of
 * the paths written afterwards, and then selects a cable of 2500 m and 150 m/us. Widgets and
 * catalogue catch up through the event loop, so most outcomes are polled. Lengths come from
 * samples at 100 MHz: 1000 samples are 10 us there and back, which at 160 m/us makes 800 m.
 */
#include "TdrScreenTestSupport.h"

#include <LayoutElements/TDRControl.h>
#include <LayoutElements/TDROptions.h>
#include <Widgets/Tdr/CableModificationButtons.h>
#include <Widgets/Tdr/TdrCableUpdate.h>
#include <Widgets/Tdr/TdrDiagram.h>
#include <Widgets/Tdr/TdrFigures.h>

#include <Analysis/utils/EntryTypeAccess.h>

#include <Catalog/Widgets/DataEntryCreateEditor.h>

#include <Utilities/Widgets/NumericLabel.h>

#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <Testing/LogCapture.h>

#include <algorithm>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace PellwickTdrScreenTests {
namespace {

using CommonDRELM::Entries::Calibration::DacTdrCalibrationV1;
using Widgets::CableModificationButtons;
using Widgets::TdrCableUpdate;

// A connected test set (100 MHz) with distance and velocity and a selected cable.
class CableWidgetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Called for its effect alone, ahead of the connection and the writes that follow.
        TdrContext();
        device = ConnectedDevice::Connect();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // use the device and the cable without checking them again.
        ASSERT_TRUE(device);
        serial = device->serial;
        // The measured pair differs from the cable selected next (800 m and 160 m/us against 2500
        // m and 150 m/us), so a value in the stored cable shows whether it was taken from the
        // measurement.
        setMeasured(1000, 160.0);
        catalogue = Catalogue::Select(serial, 2500.0, 150.0);
        ASSERT_FALSE(catalogue.cable.isEmpty());
    }
    // The distance is a number of samples, not metres; the velocity is in m/us. A failed assertion
    // here returns from this helper only, and the calling test runs on with the failure recorded.
    void setMeasured(qint64 distance, double velocity)
    {
        ASSERT_TRUE(Write(TdrPath(serial, QStringLiteral("tdr_current_distance")), distance));
        ASSERT_TRUE(Write(TdrPath(serial, QStringLiteral("tdr_velocity")), velocity));
    }
    // Fetches the cable on each call, which is what lets a WaitUntil condition see an update made
    // after the click. A value that cannot be converted reads as 0.
    double stored(const char *property) const
    {
        return catalogue.storedCable().get(QLatin1String(property)).toDouble();
    }
    // The uuids of the TDR calibrations that the cable refers to; an empty list as long as none
    // was saved for it.
    QStringList references() const
    {
        return catalogue.storedCable().get(QStringLiteral("TdrCalibrationRef")).toStringList();
    }
    // Appends a calibration with a flat trace of 2000 zeros to the device's entry. The trace does
    // not matter to these tests: the saturation serves to recognise a calibration, the timestamp
    // to order them. Returns the uuid, empty on failure.
    QString appendCalibration(double saturation, quint64 timestamp)
    {
        TdrPeaks peaks;
        return AppendCalibration(
            serial, TdrCalibration(peaks, QVector<qint16>(2000, 0), 1e8, saturation), timestamp);
    }

    std::unique_ptr<ConnectedDevice> device;
    QString serial;
    Catalogue catalogue;
};

// The rows build on one another, as the cable is not reset between them. "velocity only" expects
// the 800 m applied by "both new", and "length only" expects the 170 m/us stored by the row before
// it. Inserting or moving a row changes what the later ones must expect.
TEST_F(CableWidgetsTest, CableUpdateShowsTheMeasuredLengthAndAppliesTheChosenValues)
{
    const struct
    {
        const char *name;
        qint64 distance;
        double velocity;
        // Tells whether the radio button for the new value is clicked; if not, the cable is
        // expected to keep the value it has.
        bool newLength;
        bool newVelocity;
        // Expected in the cable after applying. 500 samples at 160 m/us are 5 us * 160 / 2 = 400
        // m; 1000 samples at the 140 m/us used for slow velocities are 10 us * 140 / 2 = 700 m.
        double length;
        double storedVelocity;
    } rows[] = {
        {"both new", 1000, 160.0, true, true, 800.0, 160.0},
        {"velocity only", 1000, 170.0, false, true, 800.0, 170.0},
        {"length only", 500, 160.0, true, false, 400.0, 170.0},
        // The length is computed with 140 m/us; the measured velocity is stored.
        {"slow velocity", 1000, 100.0, true, true, 700.0, 100.0},
        // No reflection: the length stays.
        {"no distance", 0, 160.0, true, true, 700.0, 160.0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        setMeasured(row.distance, row.velocity);
        TdrCableUpdate update(TdrContext(), serial, true);
        update.show();
        auto *newLength = Child<Utilities::Widgets::NumericLabel>(update, "wNewLength");
        EXPECT_TRUE(Testing::WaitUntil([&] {
            // qFuzzyCompare works relative to its operands and is of no use next to zero. Adding 1
            // to both sides keeps the comparison meaningful for the row without a distance.
            return qFuzzyCompare(1.0 + newLength->getValue(),
                                 1.0 + Widgets::Tdr::CableLength(row.distance, 1e8, row.velocity));
        })) << newLength->getValue();
        // The new velocity is the measured one, also when the length used 140 m/us.
        auto *newVelocity = Child<Utilities::Widgets::NumericLabel>(update, "wNewVelocity");
        EXPECT_EQ(newVelocity->getValue(), row.velocity);
        if (row.newLength)
            Child<QRadioButton>(update, "rbNewLength")->click();
        if (row.newVelocity)
            Child<QRadioButton>(update, "rbNewVelocity")->click();
        if (row.velocity < 140.0)
            Screenshot(update, QStringLiteral("TdrCableUpdateSlowVelocity"));
        QTest::mouseClick(Child<QPushButton>(update, "btnApply"), Qt::LeftButton);
        // Length and velocity are polled together, so a moment at which only one of them has been
        // updated does not pass. The last clause also ties the stored velocity to the one on
        // display.
        EXPECT_TRUE(Testing::WaitUntil([&] {
            return qFuzzyCompare(stored("Length"), row.length) &&
                   stored("Velocity") == row.storedVelocity &&
                   (!row.newVelocity || stored("Velocity") == newVelocity->getValue());
        })) << stored("Length")
            << " " << stored("Velocity");
        // Applying closes the widget; this is checked once the cable has its new values.
        EXPECT_FALSE(update.isVisible());
    }
}

TEST_F(CableWidgetsTest, CableUpdateShowsEightHundredMetresForAThousandSamples)
{
    TdrCableUpdate update(TdrContext(), serial, false);
    update.show();
    auto *label = Child<Utilities::Widgets::NumericLabel>(update, "wNewLength");
    EXPECT_TRUE(Testing::WaitUntil([&] { return label->label()->text().startsWith("800.0"); }))
        << label->label()->text().toStdString();
    // Constructed with false as its last argument, the widget offers no abort button.
    EXPECT_FALSE(Child<QPushButton>(update, "btnAbort")->isVisible());
    // A change of the distance while open follows at once.
    setMeasured(500, 160.0);
    // 500 samples at 160 m/us: 5 us * 160 / 2 = 400 m.
    EXPECT_TRUE(Testing::WaitUntil([&] { return label->label()->text().startsWith("400.0"); }));
}

TEST_F(CableWidgetsTest, SaveTdrCopiesTheLatestCalibrationAndReferencesItFromTheCable)
{
    // Two calibrations that differ in saturation and time. The copy must be the one with 60 %,
    // which carries the later timestamp.
    ASSERT_FALSE(appendCalibration(30.0, 1000).isEmpty());
    ASSERT_FALSE(appendCalibration(60.0, 2000).isEmpty());
    // The acquisition is requested beforehand so that the end of this test can see the save
    // withdraw the request.
    ASSERT_TRUE(Write(DevicePath(serial, {"request", "start_acquisition"}), true));
    CableModificationButtons buttons(TdrContext(), serial);
    buttons.show();
    auto *save = Child<QPushButton>(buttons, "btnAddTdrToCable");
    ASSERT_TRUE(Testing::WaitUntil([&] { return save->isEnabled(); }));
    QSignalSpy saved(&buttons, &CableModificationButtons::tdrCalibrationSaved);

    QTest::mouseClick(save, Qt::LeftButton);
    // Read without waiting: the signal is emitted while the click is being handled.
    EXPECT_EQ(saved.count(), 1);
    // Takes the elements unfiltered, active or not, so a surplus copy would show up in the count.
    const auto copies = catalogue.tdr->getQueryInterface()->getDataElements(
        Bramlet::AppData::AllElements,
        Bramlet::AppData::Interfaces::DataEntryQueryInterface::PostProcessor(
            Bramlet::AppData::Interfaces::DataEntryQueryInterface::PassThroughFilter()));
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(Analysis::utils::ParseElementAs<DacTdrCalibrationV1>(copies.first())
                  .get(QStringLiteral("Saturation"))
                  .toDouble(),
              60.0);
    // The reference names the copy in the catalogue, not the device's own calibration. Length and
    // velocity change in the same save, from 2500 m and 150 m/us to the measured 800 m and 160
    // m/us.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return references() == QStringList{copies.first()->getUuid()} &&
               stored("Length") == 800.0 && stored("Velocity") == 160.0;
    })) << stored("Length");
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return !Read(DevicePath(serial, {"request", "start_acquisition"})).toBool();
    }));
    // The cable's update confirms the reference: the button is back, no warning.
    EXPECT_TRUE(Testing::WaitUntil([&] { return save->isEnabled(); }));
    EXPECT_FALSE(Child<QWidget>(buttons, "wWarning")->isVisible());

    // Saved again: a second copy and a second reference.
    QTest::mouseClick(save, Qt::LeftButton);
    // A further save appends its reference to the list and leaves the first one in place.
    EXPECT_TRUE(Testing::WaitUntil([&] { return references().size() == 2; }));
    EXPECT_EQ(saved.count(), 2);
}

// No reflection: the cable keeps its length; a slow velocity is stored as 140 m/us.
TEST_F(CableWidgetsTest, SaveTdrWithoutReflectionKeepsTheCableLength)
{
    // A distance of 0 stands for no reflection, and 100 m/us lies below the lower bound of 140.
    setMeasured(0, 100.0);
    ASSERT_FALSE(appendCalibration(50.0, 1000).isEmpty());
    CableModificationButtons buttons(TdrContext(), serial);
    buttons.show();
    auto *save = Child<QPushButton>(buttons, "btnAddTdrToCable");
    ASSERT_TRUE(Testing::WaitUntil([&] { return save->isEnabled(); }));
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_TRUE(Testing::WaitUntil([&] { return references().size() == 1; }));
    EXPECT_EQ(stored("Length"), 2500.0);
    // This differs from TdrCableUpdate, which stores a slow velocity as measured: there 100 m/us
    // stays 100, here it is raised to 140.
    EXPECT_EQ(stored("Velocity"), 140.0);
}

TEST_F(CableWidgetsTest, SaveTdrWritesNothingWithoutWhatItNeeds)
{
    CableModificationButtons buttons(TdrContext(), serial);
    buttons.show();
    auto *save = Child<QPushButton>(buttons, "btnAddTdrToCable");
    // The button depends on the selected cable and not on a calibration being there, so a click
    // that finds nothing to save is possible.
    ASSERT_TRUE(Testing::WaitUntil([&] { return save->isEnabled(); }));
    QSignalSpy saved(&buttons, &CableModificationButtons::tdrCalibrationSaved);
    // Has to exist before the clicks, as the reasons for saving nothing are checked through the
    // log.
    Testing::LogCapture log;
    // The device's entry holds no calibration yet.
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_TRUE(log.contains(QStringLiteral("CableModificationButtons::on_btnAddTdrToCable_"
                                            "clicked() could not add the tdr calibration to "
                                            "appdata")));
    // No catalogue TDR entry.
    ASSERT_TRUE(Write(DevicePath(serial, {"catalog", "tdr", "entry"}), QString()));
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_TRUE(log.contains(QStringLiteral("CableModificationButtons::on_btnAddTdrToCable_"
                                            "clicked() no cable with uuid=%1 available, dtdr=0, "
                                            "tdr=1")
                                 .arg(catalogue.cable)));
    // Covers both clicks: neither reported a save nor touched the cable, which still has the 2500
    // m it was selected with.
    EXPECT_EQ(saved.count(), 0);
    EXPECT_TRUE(references().isEmpty());
    EXPECT_EQ(stored("Length"), 2500.0);
    EXPECT_FALSE(Child<QWidget>(buttons, "wWarning")->isVisible());
}

TEST_F(CableWidgetsTest, OnlyNewCableIsOfferedWithoutCurrentCableAndOpensThePrefilledEditor)
{
    CableModificationButtons buttons(TdrContext(), serial);
    buttons.show();
    ASSERT_TRUE(Write(DevicePath(serial, {"catalog", "cable", "current"}), QStringLiteral("none")));
    // With no current cable there is nothing to update or to attach a calibration to, so both
    // buttons go grey; creating a new cable needs none and stays possible.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return !Child<QPushButton>(buttons, "btnAddTdrToCable")->isEnabled() &&
               !Child<QPushButton>(buttons, "btnCableUpdate")->isEnabled();
    }));
    auto *newCable = Child<QPushButton>(buttons, "btnCableNew");
    EXPECT_TRUE(newCable->isEnabled());
    QTest::mouseClick(newCable, Qt::LeftButton);
    Catalog::Widgets::DataEntryCreateEditor *editor = nullptr;
    // The editor is not a child of the buttons but sits in a top-level window, so it is searched
    // for below every such window.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *found = top->findChild<Catalog::Widgets::DataEntryCreateEditor *>())
                editor = found;
        return editor && editor->isVisible();
    }));
    ASSERT_TRUE(editor);
    // Prefilled with the measured length and velocity.
    QStringList texts;
    // The fields are not addressed by name; their texts are collected, and the expected ones must
    // be among them. On failure the joined list shows what was there.
    for (auto *line : editor->findChildren<QLineEdit *>())
        texts << line->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("800 m"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("160.0 m/µs"))) << texts.join('|').toStdString();
    // Closes the window around the editor, so that it is gone before the buttons are looked at
    // again.
    editor->window()->close();

    // Naming an existing cable offers the buttons again.
    ASSERT_TRUE(Write(DevicePath(serial, {"catalog", "cable", "current"}), catalogue.cable));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return Child<QPushButton>(buttons, "btnCableUpdate")->isEnabled(); }));
}

TEST_F(CableWidgetsTest, TdrCalibrationScreen)
{
    ASSERT_TRUE(DiagramModuleLoaded());
    ASSERT_TRUE(Write(TdrPath(serial, QStringLiteral("tdr_show_options")), true));
    // Lives on the stack and becomes the parent of the widgets placed through its layouts, so the
    // objects created with new below are deleted along with it.
    QWidget screen;
    auto *layout = new QVBoxLayout(&screen);
    auto *top = new QHBoxLayout();
    auto *control = new LayoutElements::TDRControl(
        TdrContext(), PellwickElementTests::ElementOrientation("TDRControl", serial));
    top->addWidget(control, 1);
    auto *diagram = new Widgets::TdrDiagram(TdrContext(), serial);
    auto *middle = new QHBoxLayout();
    middle->addWidget(diagram, 1);
    middle->addWidget(new LayoutElements::TDROptions(
        TdrContext(), PellwickElementTests::ElementOrientation("TDROptions", serial)));
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addWidget(new CableModificationButtons(TdrContext(), serial));
    screen.resize(1100, 700);
    screen.show();
    // The diagram has to be there before the calibration is appended and the screenshot taken.
    ASSERT_TRUE(Testing::WaitUntil([&] { return bool(diagram->getDiagram()); }));
    Testing::FakeTestSet fake;
    // Places the reflection at 1100 in the generated trace, away from the 1000 samples set as
    // distance.
    fake.setTdrReflectionStart(1100);
    TdrPeaks peaks;
    ASSERT_FALSE(
        AppendCalibration(serial, TdrCalibration(peaks, fake.tdrTrace(), 1e8, 62.0)).isEmpty());
    // 1000 samples at the cable's 150 m/us are 10 us * 150 / 2 = 750 m; the measured 160 m/us
    // would have given 800 m.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        // The current cable's velocity, 150 m/us, is the control's.
        return control->findChild<QLabel *>("lblDistance")->text() == QLatin1String("750.0 m");
    }));
    // A fixed pause rather than a condition: it gives the event loop time to paint before the
    // picture is taken.
    QTest::qWait(300);
    Screenshot(screen, QStringLiteral("TdrCalibrationScreen"));
}

} // namespace
} // namespace PellwickTdrScreenTests
