// The averaging ring of calibration shots and the selection of a device's calibration shot.
#include <CommonDRELM/Calibration/DacCalibrationCalculator.h>
#include <CommonDRELM/Calibration/SignalAverager.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Testing/Helpers.h>

#include <gtest/gtest.h>

namespace TrastorTests {
namespace {

using CommonDRELM::Calibration::DacCalibrationCalculator;
using CommonDRELM::Calibration::SignalAverager;
using CommonDRELM::Entries::Test::ShotV1;
using AveragerSample = CommonDRELM::Entries::Results::Space2D::SampleData;

// The first hook reads the sample at the index and the second returns the index unchanged as x, so
// point i of the curve is (i, average of sample i over the windows).
SignalAverager TdrStyleAverager(quint64 depth, quint64 length)
{
    return SignalAverager(
        depth, length,
        [](const quint64 &index, const QVector<AveragerSample> &window) {
            return double(window.at(int(index)).value);
        },
        [](const double &index) { return index; });
}

// Fills the slot that the ring hands out next. The slot is a reference into the averager, so
// writing to it is enough and no further call adds the window. The loop covers the samples already
// there and leaves their number alone.
void PushAveragerWindow(SignalAverager &averager, qint32 level, double sign = 1.0,
                        double offset = 0.0)
{
    auto &slot = averager.nextSlot();
    slot.sign = sign;
    slot.offset = offset;
    for (auto &sample : slot.samples)
        sample.value = level;
}

TEST(SignalAverager, RingAveragesTheNewestWindowsPointByPoint)
{
    // Three slots of four samples each. The levels are constant within a window, so one point is
    // enough to tell which windows went into the average.
    SignalAverager averager = TdrStyleAverager(3, 4);
    // Nothing added: the curve stays as it is.
    EXPECT_EQ(averager.computeAverage(true), QVector<QPointF>(4));

    PushAveragerWindow(averager, 10); // A
    PushAveragerWindow(averager, 20); // B
    PushAveragerWindow(averager, 30); // C
    // (10 + 20 + 30) / 3 = 20.
    EXPECT_EQ(averager.computeAverage(true).at(2), QPointF(2, 20));
    PushAveragerWindow(averager, 60); // D overwrites A
    const QVector<QPointF> curve = averager.computeAverage(true);
    // With A gone the sum is 20 + 30 + 60 = 110, so each point is 110 / 3, about 36.7.
    EXPECT_EQ(curve.at(0), QPointF(0, (20 + 30 + 60) / 3.0));
    EXPECT_EQ(curve.at(3), QPointF(3, (20 + 30 + 60) / 3.0));
    // Without recalculation the last curve comes back.
    PushAveragerWindow(averager, 90);
    // The ring now holds 30, 60 and 90, whose average would be 60, yet the call returns the curve
    // computed before the last push.
    EXPECT_EQ(averager.computeAverage(false), curve);

    // Offset and sign of each window: (value - offset) x sign.
    averager.reconfigure(0, 0);
    // Zero for depth or length keeps the present value. The windows still count as dropped: the
    // recalculation below has none to average and leaves the curve as it was.
    EXPECT_EQ(averager.getSlotCount(), 3u);
    EXPECT_EQ(averager.getWindowLength(), 4u);
    EXPECT_EQ(averager.computeAverage(true), curve);
    PushAveragerWindow(averager, -50, -1.0, 10.0);
    // (-50 - 10) x -1 = 60. The result is exactly this window, which shows that the windows from
    // before the reconfiguration take no part.
    EXPECT_EQ(averager.computeAverage(true).at(1), QPointF(1, 60));

    // A longer window keeps the old samples and adds zeros.
    averager.reconfigure(2, 6);
    // The curve takes the new length at once, even without a recalculation.
    ASSERT_EQ(averager.computeAverage(false).size(), 6);
    // The slot handed out is the one that took the level -50, with its samples still in place. A
    // caller must therefore overwrite every sample, or old values enter the average.
    auto &slot = averager.nextSlot();
    EXPECT_EQ(slot.samples.size(), 6);
    EXPECT_EQ(slot.samples.at(3).value, -50);
    EXPECT_EQ(slot.samples.at(5).value, 0);
}

TEST(SignalAverager, ContributionHookWeighsEachWindow)
{
    // The fifth argument replaces the plain average: its results are summed per point with no
    // further division. The second hook stretches x by ten, so index 1 lies at x = 10.
    SignalAverager averager(
        2, 2,
        [](const quint64 &index, const QVector<AveragerSample> &window) {
            return double(window.at(int(index)).value);
        },
        [](const double &index) { return 10 * index; },
        [](const double &, const double &, const quint64 &rowsUsed, const quint64 &length,
           const double &value) { return value * double(length) / double(rowsUsed); });
    PushAveragerWindow(averager, 3);
    PushAveragerWindow(averager, 5);
    // Two windows of two samples: 3 x 2 / 2 + 5 x 2 / 2 = 8. Another division by the number of
    // windows would give 4.
    EXPECT_EQ(averager.computeAverage(true).at(1), QPointF(10, (3 + 5) * 2 / 2.0));

    // A ring made without depth holds one window.
    SignalAverager empty = TdrStyleAverager(0, 2);
    PushAveragerWindow(empty, 7);
    PushAveragerWindow(empty, 9);
    // The second window overwrote the first; two kept windows would average to 8.
    EXPECT_EQ(empty.computeAverage(true).at(0), QPointF(0, 9));
}

// A shot entry of a device with a calibration shot, a measurement shot and an empty shot.
class CalibrationShotSelection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here skips the test body, but TearDown still runs.
        ASSERT_TRUE(Utilities::GetAppDataRepositoryInterface()) << "the core is not loaded";
        entries = Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface();
        entryName = Testing::UniqueName("calibration_device");
        entry = entries->addDataEntry(
            QString(), ShotV1::Category(), entryName, Bramlet::AppData::Custom,
            CommonDRELM::DataEntryParserKey<ShotV1>(), Bramlet::AppData::Volatile);
        ASSERT_TRUE(entry);
        calibrationShot = append(1);
        measurementShot = append(0);
        // A default-constructed shot with no measurement type or voltage set, which the selection
        // refuses with an error of its own.
        emptyShot = entry->getManipulationInterface()->appendDataElement(
            3, Bramlet::AppData::parsed, QVariant::fromValue(std::make_shared<ShotV1>()),
            Bramlet::Notification::PostCreate);
    }
    void TearDown() override
    {
        // Null when SetUp stopped before the entry was made.
        if (entry)
            entries->removeDataEntry(entry->getUuid());
    }

    // Adds a shot of the given type, 1 for calibration and 0 for measurement, and returns the uuid
    // of its element. The voltage 12.5 is a marker by which the tests recognise a loaded shot.
    QString append(uint measurementType)
    {
        auto shot = std::make_shared<ShotV1>();
        shot->set("MeasurementType", measurementType);
        shot->set("TargetVoltage", 12.5);
        return entry->getManipulationInterface()->appendDataElement(
            1, Bramlet::AppData::parsed, QVariant::fromValue(shot),
            Bramlet::Notification::PostCreate);
    }

    // The calculator finds the shots by category and entry name, so it must be made after SetUp
    // has set the name. The default validator is an empty function, with which a calibration shot
    // is accepted.
    DacCalibrationCalculator
    calculator(const DacCalibrationCalculator::ShotValidator &validator = {})
    {
        return DacCalibrationCalculator(std::make_shared<Shared::GuiContexts::GuiContexts>(),
                                        ShotV1::Category(), entryName, validator);
    }

    std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryDataEntryInterface> entries;
    QString entryName;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> entry;
    // Uuids of the three elements, as returned when they were appended.
    QString calibrationShot;
    QString measurementShot;
    QString emptyShot;
};

TEST_F(CalibrationShotSelection, OnlyCalibrationShotsThatPassTheValidatorAreSelected)
{
    auto selector = calculator();
    QString error;
    // Selected first, so that the failures below start from a loaded shot and can show that it is
    // given up.
    ASSERT_TRUE(selector.setCurrentShotUuid(calibrationShot, &error)) << error.toStdString();
    EXPECT_EQ(selector.getCurrentShot().get("TargetVoltage").toDouble(), 12.5);
    EXPECT_EQ(selector.getCurrentShotUuid(), calibrationShot);

    const struct
    {
        const char *name;
        QString uuid;
        QString error;
    } failures[] = {
        {"empty uuid", QString(), "shot uuid is empty"},
        {"unknown element", "no-such-element", "could not retrieve shot with provided uuid"},
        {"empty shot", emptyShot, "invalid shot pointer received"},
        {"measurement shot", measurementShot,
         QString("shot %1 is not a calibration shot").arg(measurementShot)},
    };
    // The rows share one selector. After a refusal it reports the refused uuid but no longer the
    // shot's data. The measurement shot carries 12.5 as well, so its row also shows that a refused
    // shot is not kept.
    for (const auto &row : failures) {
        SCOPED_TRACE(row.name);
        QString text;
        EXPECT_FALSE(selector.setCurrentShotUuid(row.uuid, &text));
        EXPECT_EQ(text, row.error);
        EXPECT_EQ(selector.getCurrentShotUuid(), row.uuid);
        EXPECT_NE(selector.getCurrentShot().get("TargetVoltage").toDouble(), 12.5);
        // Without an error text a failure only returns false.
        EXPECT_FALSE(selector.setCurrentShotUuid(row.uuid));
    }

    // The same uuid passed above, so only the validator can be the cause of this refusal.
    auto refusing = calculator([](const ShotV1 &) { return false; });
    EXPECT_FALSE(refusing.setCurrentShotUuid(calibrationShot, &error));
    EXPECT_EQ(error, QString("validation for shot %1 failed").arg(calibrationShot));
}

TEST_F(CalibrationShotSelection, MissingShotEntryIsLookedForAgainAtTheNextSelection)
{
    // The entry does not exist yet. Construction succeeds all the same, and the missing entry
    // shows up only at the selection.
    DacCalibrationCalculator selector(std::make_shared<Shared::GuiContexts::GuiContexts>(),
                                      ShotV1::Category(), entryName + "_later", {});
    QString error;
    EXPECT_FALSE(selector.setCurrentShotUuid(calibrationShot, &error));
    EXPECT_EQ(error, "could not retrieve shot data entry");
    const auto later = entries->addDataEntry(
        QString(), ShotV1::Category(), entryName + "_later", Bramlet::AppData::Custom,
        CommonDRELM::DataEntryParserKey<ShotV1>(), Bramlet::AppData::Volatile);
    ASSERT_TRUE(later);
    // The shot lives in the other entry, so the selection still fails. The changed message is the
    // point: the same selector has now found the entry and misses only the element.
    EXPECT_FALSE(selector.setCurrentShotUuid(calibrationShot, &error));
    EXPECT_EQ(error, "could not retrieve shot with provided uuid");
    // TearDown removes only the fixture's own entry, so this one has to go here.
    entries->removeDataEntry(later->getUuid());
}

} // namespace
} // namespace TrastorTests
