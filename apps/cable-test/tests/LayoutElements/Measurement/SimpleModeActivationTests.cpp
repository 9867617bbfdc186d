// When the simple mode is active, and the boxes around the next shot: maximum voltage exceeded,
// high voltage off when a shot is due.
#include "SimpleModeTestSupport.h"

#include <Widgets/StatusBit.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Test/MetaInformationV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Testing/Helpers.h>

#include <QAbstractButton>
#include <QDateTime>
#include <QLabel>

namespace PellwickSimpleModeTests {
namespace {

using SimpleModeActivation = SimpleModeCase;

// The option's measure mode against the device's, ignoring case; the double-sided mode shoots
// every second whatever the sequence time says.
TEST_F(SimpleModeActivation, TheElementRunsForItsMeasureModeOnly)
{
    // The two waits bound the seconds that the label may show once the element is active.
    struct Row
    {
        const char *name;
        QString option;
        QString deviceMode;
        double shortestWait;
        double longestWait;
    };
    // The first range ends at the full wait of 1000 s and leaves 100 s for the countdown that runs
    // while the label is awaited. The second allows at most the one second of the double-sided
    // mode.
    const QList<Row> rows{{"device mode in upper case", QStringLiteral("dac_mode"),
                           QStringLiteral("DAC_MODE"), 900.0, 1000.0},
                          {"double-sided", QStringLiteral("two_side_mode"),
                           QStringLiteral("two_side_mode"), 0.0, 1.0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The old element goes before the device values change, so that it cannot react to them
        // and the new one finds them at its activation.
        element.reset();
        ASSERT_TRUE(Write(response({"device_status", "device_mode"}), row.deviceMode));
        ASSERT_TRUE(Write(device({"measurement_sequence_status"}), QStringLiteral("running")));
        ASSERT_TRUE(showElement(row.option));
        auto *label = child<QLabel>(QStringLiteral("lblTimeToNextShot"));
        // Assigned inside the wait, so the checks below use the very reading that ended it and not
        // a later one of a label that counts down. A negative value keeps the wait going.
        double seconds = -1.0;
        ASSERT_TRUE(
            Testing::WaitUntil([&] { return (seconds = SecondsToNextShot(*label)) >= 0.0; }));
        EXPECT_LE(seconds, row.longestWait);
        EXPECT_GE(seconds, row.shortestWait);
    }
}

// The element starts inactive, with the simple mode off and the device in another mode, and the
// empty navigation request shows that it sent nothing. Once the switch is on and the device
// reports the element's mode, "to_start" marks the activation.
TEST_F(SimpleModeActivation, SwitchingTheSimpleModeOnActivatesTheElement)
{
    ASSERT_TRUE(Write(module(QStringLiteral("current_measurment_simple_mode")), false));
    ASSERT_TRUE(Write(response({"device_status", "device_mode"}), QStringLiteral("vlf_mode")));
    ASSERT_TRUE(showElement(QStringLiteral("dac_mode"), {}, false));
    EXPECT_EQ(Read(request(QStringLiteral("procedure_navigation"))).toString(), QString());
    ASSERT_TRUE(Write(module(QStringLiteral("current_measurment_simple_mode")), true));
    ASSERT_TRUE(Write(response({"device_status", "device_mode"}), QStringLiteral("dac_mode")));
    EXPECT_TRUE(Holds(request(QStringLiteral("procedure_navigation")),
                      Navigation(QStringLiteral("to_start"))));
}

// A progress whose voltage the device corrects: the operator goes on or aborts the test.
TEST_F(SimpleModeActivation, AMaximumVoltageHintAsksTheOperator)
{
    struct Row
    {
        const char *name;
        QString answer;
        bool finished;
    };
    const QList<Row> rows{{"continue", QStringLiteral("Continue"), false},
                          {"abort", QStringLiteral("Abort"), true}};
    // The hint is added to an otherwise ordinary progress for step 1 of 3, so it alone causes the
    // box.
    QJsonObject progress = QJsonDocument::fromJson(Progress(1, 3).toUtf8()).object();
    progress.insert(QStringLiteral("hint"), QJsonObject{{"message", "maximum_voltage_overload"},
                                                        {"maximum_voltage", "20 kV"}});
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        element.reset();
        // The test counts as running before the element exists: the false after "Abort" is then a
        // real change, and after "Continue" the value must still be true.
        ASSERT_TRUE(Write(device({"start_stop_test"}), true));
        // Emptied so that a switch-off command from an earlier abort cannot be taken for this
        // row's.
        ASSERT_TRUE(Write(connection(QStringLiteral("custom_dac_command")), QString()));
        ASSERT_TRUE(Write(response({"procedure_navigation"}), Compact(progress)));
        ASSERT_TRUE(Write(device({"measurement_sequence_status"}), QStringLiteral("running")));
        QString title;
        QString text;
        // Set up before the element is shown, because the stored hint can open the box as soon as
        // the element becomes active.
        BoxScript boxes({BoxScript::Answer(row.answer, &title, &text)});
        ASSERT_TRUE(showElement());
        ASSERT_TRUE(boxes.waitDone());
        EXPECT_EQ(title, QStringLiteral("Maximum voltage exceeded"));
        EXPECT_EQ(text, QStringLiteral("This voltage is above the maximum of 20 kV. \nThe voltage "
                                       "will be automatically corrected to 20 kV."));
        if (row.finished) {
            EXPECT_TRUE(Holds(device({"start_stop_test"}), false));
            EXPECT_TRUE(Holds(connection(QStringLiteral("custom_dac_command")),
                              Compact({{"type", "switch_hv_off"}, {"value", "1"}})));
        } else {
            // After "Continue" the countdown to the next shot must run, which shows that the test
            // goes on and was not merely left open.
            auto *label = child<QLabel>(QStringLiteral("lblTimeToNextShot"));
            EXPECT_TRUE(Testing::WaitUntil([&] { return SecondsToNextShot(*label) > 0.0; }));
            EXPECT_TRUE(Holds(device({"start_stop_test"}), true));
        }
    }
}

// High voltage off when the next shot is due: a warning instead of the shot, and another try
// after one shot interval.
TEST_F(SimpleModeActivation, AShotDueWithHighVoltageOffWarnsAndTriesAgain)
{
    // A short interval brings both the due shot and the second try within the test's waiting time.
    ASSERT_TRUE(Write(module(QStringLiteral("automatic_sequence_time")), 0.2));
    ASSERT_TRUE(showElement());
    ASSERT_TRUE(beginTest());
    ASSERT_TRUE(setSequenceStatus(QStringLiteral("running")));
    // Switched off only now, because Begin Test is disabled while the high voltage is off.
    setHighVoltage(false);
    auto *bit = child<Widgets::StatusBit>(QStringLiteral("statusBit_hv_on"));
    // The element must have taken in the new status before a shot falls due, or it would still
    // shoot.
    ASSERT_TRUE(Testing::WaitUntil([&] { return !bit->isSet(); }));
    QString text;
    // While the box is open no shot may have been requested. The high voltage is switched on
    // before OK is clicked, so the next try finds it on and no second warning is needed.
    BoxScript boxes({[&](QMessageBox &box) {
        text = box.text();
        EXPECT_FALSE(Read(request(QStringLiteral("start_acquisition"))).toBool());
        setHighVoltage(true);
        return BoxScript::Click(QStringLiteral("OK"))(box);
    }});
    // A saturation of 30 % is in range, so the procedure is sent "next" without a question to the
    // operator.
    deliverShot(30, 9);
    ASSERT_TRUE(
        Holds(request(QStringLiteral("procedure_navigation")), Navigation(QStringLiteral("next"))));
    // Still true from the first shot. It has to be false before the new progress makes the next
    // shot due, or the check in the box and the last one would read the old request.
    ASSERT_TRUE(Write(request(QStringLiteral("start_acquisition")), false));
    ASSERT_TRUE(Write(response({"procedure_navigation"}), Progress(2, 3)));
    ASSERT_TRUE(boxes.waitDone());
    EXPECT_EQ(text, QStringLiteral("Please make sure that the HV is switched on!"));
    EXPECT_TRUE(Holds(request(QStringLiteral("start_acquisition")), true));
}

// The time since the current test began, in seconds, minutes or hours.
TEST_F(SimpleModeActivation, TheTestDurationIsShownInTheLargestUnitNeeded)
{
    namespace Test = CommonDRELM::Entries::Test;
    struct Row
    {
        const char *name;
        // A negative value stands for no current test.
        int secondsAgo;
        QString shown;
    };
    // 3725 s are 3600 + 2 * 60 + 5, hence "01 h 02 m 05 s". Each part has two digits, and larger
    // units that would be zero are left out.
    const QList<Row> rows{{"seconds", 5, QStringLiteral("05 s")},
                          {"minutes", 125, QStringLiteral("02 m 05 s")},
                          {"hours", 3725, QStringLiteral("01 h 02 m 05 s")},
                          {"no test", -1, QString()}};
    const EntryPtr tests = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        Test::TestV1::Category(), Bramlet::AppData::Custom,
        QStringLiteral("%1_%2").arg(Test::TestV1::Category(), Test::TestV1::Version()),
        QStringLiteral("drelm"), QString(), Bramlet::AppData::Volatile, 0);
    ASSERT_TRUE(tests);
    ASSERT_TRUE(showElement());
    auto *duration = child<QLabel>(QStringLiteral("lblDurationTest"));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QString uuid;
        // Without a test the uuid stays empty, and writing it below clears the current test that
        // the row before had set.
        if (row.secondsAgo >= 0) {
            Test::MetaInformationV1 meta;
            // The extra 300 ms keep the age off a full second: a start 5.3 s ago still counts as 5
            // whole seconds for another 0.7 s.
            meta.set(QStringLiteral("Start"),
                     QDateTime::currentDateTimeUtc().addSecs(-row.secondsAgo).addMSecs(-300));
            auto test = std::make_shared<Test::TestV1>();
            test->set(QStringLiteral("MetaData"), QVariant::fromValue(meta));
            // The returned uuid is what the catalog's current entry needs to point to this test.
            uuid = AppendElement(tests, QVariant::fromValue(CommonDRELM::DataEntryPtr(test)));
        }
        ASSERT_TRUE(Write(device({"catalog", "test", "current"}), uuid));
        // The sequence status refresh takes the current test up.
        ASSERT_TRUE(setSequenceStatus(QStringLiteral("running")));
        // Ending on "idle" makes "running" a change again in the next row, so the refresh happens
        // for each test. The duration has to stay readable after the sequence has stopped.
        ASSERT_TRUE(setSequenceStatus(QStringLiteral("idle")));
        EXPECT_TRUE(Testing::WaitUntil([&] { return duration->text() == row.shown; }))
            << duration->text().toStdString();
    }
}

} // namespace
} // namespace PellwickSimpleModeTests
