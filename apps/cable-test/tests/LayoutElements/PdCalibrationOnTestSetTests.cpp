// The PD calibration screen on the fake test set: calibration shots of pulses of known height
// evaluated by the module's steps into the live calibration, shown with their saturation and
// kept by the save.
#include "PdCalibrationTestSupport.h"

#include "../Measurement/StepTypes/StepTypeTestSupport.h"

#include <LayoutElements/Calibration.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>

#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace PellwickPdCalibrationTests {
namespace {

class PdCalibrationOnTestSet : public PellwickStepTypeTests::ShotRunCase
{};

TEST_F(PdCalibrationOnTestSet, ScreenShowsTheSaturationOfThePulsesAndSavesTheirCalibration)
{
    ASSERT_TRUE(DiagramRepository());
    const auto *device = PellwickStepTypeTests::Device();
    device->testSet->setCalibration(Testing::FakeTestSet::Calibration::PdPulses);
    device->testSet->setPdPulses(4000, 100);
    const EntryPtr live = LiveEntry(device->identification);
    LayoutElements::Calibration screen(
        device->context,
        ElementOrientation(QStringLiteral("DacPdCalibration"), device->identification));
    screen.resize(900, 520);
    screen.show();
    auto *bar = screen.findChild<QProgressBar *>(QStringLiteral("pbSaturation"));
    ASSERT_TRUE(bar);
    QPushButton *save = Child<QPushButton>(screen, "btnSavePdCalibration");

    // One calibration shot, fetched, stored and evaluated by the module's steps.
    ASSERT_EQ(PellwickStepTypeTests::RunToEnd(
                  PellwickStepTypeTests::StepContainer(
                      QStringLiteral(R"({ "first": { "typeName": "Pellwick.DacLogicPlainDummy",
                                                     "nextSteps": { "NEXT": "start1" } },)") +
                      shotSteps(1, 1, QStringLiteral("calibration"), QStringLiteral("evaluate")) +
                      QStringLiteral("}")),
                  30000),
              QStringLiteral("NEXT"));
    // 4000 of the 8192 counts of the 14-bit test set: 48.8 %, within the window.
    EXPECT_TRUE(Testing::WaitUntil([&] { return bar->value() == 48 && save->isEnabled(); }, 10000))
        << bar->value();
    EXPECT_FALSE(Child<QWidget>(screen, "wError")->isVisible());
    Screenshot(screen, QStringLiteral("PdCalibrationScreenOnTestSet"));

    QTest::mouseClick(save, Qt::LeftButton);
    const EntryPtr stored = StoredEntry(device->identification);
    ASSERT_TRUE(Testing::WaitUntil([&] { return ElementValues(stored).size() == 1; }));
    const auto kept = ElementValues(stored).constFirst().value<PdCalibrationRecord>();
    const auto evaluated = ElementValues(live).constLast().value<PdCalibrationRecord>();
    EXPECT_NEAR(kept.get("Saturation").toDouble(), 4000.0 / 8192 * 100, 1e-9);
    EXPECT_EQ(kept.get("CalibrationStatus").toString(), QStringLiteral("calibrated"));
    EXPECT_EQ(kept.get("PdCalibration"), evaluated.get("PdCalibration"));
    EXPECT_EQ(kept.get("SignalInputLevel").toString(), QStringLiteral("100.0 pC"));
    EXPECT_FALSE(save->isEnabled());
}

} // namespace
} // namespace PellwickPdCalibrationTests
