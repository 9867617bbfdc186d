// When the simple mode is active, and the boxes around the next shot: maximum voltage exceeded,
// high voltage off when a shot is due.
#include "SimpleModeTestSupport.h"

#include <Widgets/StatusBit.h>

#include <Testing/Helpers.h>

#include <QAbstractButton>
#include <QLabel>

namespace PellwickSimpleModeTests {
namespace {

using SimpleModeActivation = SimpleModeCase;

// Plays the device by writing its attributes and watches how the simple mode element reacts:
// through its countdown label, its requests and its message boxes. Device state is written before
// the element is shown where a case is about what it finds at its start, and later where a case is
// about a change. Reactions may come later, so the tests poll for them, and a box script stands
// ready before the box can open. The helper here reads the countdown's number between the prefix
// and the last two characters; other texts give -1, so waiting for a value above zero waits for a
// real countdown.
double SecondsToNextShot(const QLabel &label)
{
    const QString prefix = QStringLiteral("Time to next shot: ");
    return label.text().startsWith(prefix) ? label.text().mid(prefix.size()).chopped(2).toDouble()
                                           : -1.0;
}

// The option's measure mode against the device's, ignoring case; the double-sided mode shoots
// every second whatever the sequence time says.
TEST_F(SimpleModeActivation, TheElementRunsForItsMeasureModeOnly)
{
    struct Row
    {
        const char *name;
        QString option;
        QString deviceMode;
        // Upper end of the half-second window in which the first countdown value has to lie.
        double maximumWait;
    };
    const QList<Row> rows{
        {"device mode in upper case", QStringLiteral("dac_mode"), QStringLiteral("DAC_MODE"),
         1000.0},
        {"double-sided", QStringLiteral("two_side_mode"), QStringLiteral("two_side_mode"), 1.0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The element of the row before must be gone before the device attributes change, or it
        // would react to the values meant for the next one.
        element.reset();
        ASSERT_TRUE(Write(response({"device_status", "device_mode"}), row.deviceMode));
        ASSERT_TRUE(Write(device({"measurement_sequence_status"}), QStringLiteral("running")));
        ASSERT_TRUE(showElement(row.option));
        auto *label = child<QLabel>(QStringLiteral("lblTimeToNextShot"));
        ASSERT_TRUE(Testing::WaitUntil([&] { return SecondsToNextShot(*label) > 0.0; }));
        EXPECT_LE(SecondsToNextShot(*label), row.maximumWait);
        // Together the two bounds accept 999.5 to 1000 in the first row and 0.5 to 1 in the
        // second, so a countdown that started from the other row's interval fails.
        EXPECT_GT(SecondsToNextShot(*label), row.maximumWait - 0.5);
    }
}

TEST_F(SimpleModeActivation, SwitchingTheSimpleModeOnActivatesTheElement)
{
    // Two things keep the element idle at first: the simple mode is off and the device reports
    // another measure mode than the option asks for.
    ASSERT_TRUE(Write(module(QStringLiteral("current_measurment_simple_mode")), false));
    ASSERT_TRUE(Write(response({"device_status", "device_mode"}), QStringLiteral("vlf_mode")));
    ASSERT_TRUE(showElement(QStringLiteral("dac_mode"), {}, false));
    // While it is idle the element must not have sent the procedure anywhere; otherwise the
    // request found at the end would prove nothing.
    EXPECT_EQ(Read(request(QStringLiteral("procedure_navigation"))).toString(), QString());
    ASSERT_TRUE(Write(module(QStringLiteral("current_measurment_simple_mode")), true));
    // With the switch on and the modes equal, the element takes over and sends the procedure to
    // its start.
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
    // The ordinary progress of step 1 of 3 is parsed back into an object so that the hint can be
    // added; the rest stays what the device would send.
    QJsonObject progress = QJsonDocument::fromJson(Progress(1, 3).toUtf8()).object();
    progress.insert(QStringLiteral("hint"), QJsonObject{{"message", "maximum_voltage_overload"},
                                                        {"maximum_voltage", "20 kV"}});
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        element.reset();
        ASSERT_TRUE(Write(device({"start_stop_test"}), true));
        // Cleared for each row, so that a switch-off command found later was sent by this row's
        // element.
        ASSERT_TRUE(Write(connection(QStringLiteral("custom_dac_command")), QString()));
        ASSERT_TRUE(Write(response({"procedure_navigation"}), Compact(progress)));
        ASSERT_TRUE(Write(device({"measurement_sequence_status"}), QStringLiteral("running")));
        QString title;
        QString text;
        // The script has to exist before the element is shown, since the hint is already waiting
        // and the box may open at once. Title and text are declared ahead of it because its step
        // writes into them.
        BoxScript boxes({BoxScript::Answer(row.answer, &title, &text)});
        ASSERT_TRUE(showElement());
        ASSERT_TRUE(boxes.waitDone());
        EXPECT_EQ(title, QStringLiteral("Maximum voltage exceeded"));
        EXPECT_EQ(text, QStringLiteral("This voltage is above the maximum of 20 kV. \nThe voltage "
                                       "will be automatically corrected to 20 kV."));
        // Aborting ends the test and also sends the command that switches the high voltage off.
        // Continuing leaves the test running, and the countdown to the next shot appears.
        if (row.finished) {
            EXPECT_TRUE(Holds(device({"start_stop_test"}), false));
            EXPECT_TRUE(Holds(connection(QStringLiteral("custom_dac_command")),
                              Compact({{"type", "switch_hv_off"}, {"value", "1"}})));
        } else {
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
    // A short interval, because the test has to sit through the wait for the second shot and then
    // the wait for the retry.
    ASSERT_TRUE(Write(module(QStringLiteral("automatic_sequence_time")), 0.2));
    ASSERT_TRUE(showElement());
    ASSERT_TRUE(beginTest());
    ASSERT_TRUE(setSequenceStatus(QStringLiteral("running")));
    setHighVoltage(false);
    auto *bit = child<Widgets::StatusBit>(QStringLiteral("statusBit_hv_on"));
    // The status bit shows that the element has taken in the change. Without this wait the shot
    // could fall due while the element still believes the voltage is on.
    ASSERT_TRUE(Testing::WaitUntil([&] { return !bit->isSet(); }));
    QString text;
    BoxScript boxes({[&](QMessageBox &box) {
        text = box.text();
        // Checked while the box is still open: the shot that was due must not have been requested.
        EXPECT_FALSE(Read(request(QStringLiteral("start_acquisition"))).toBool());
        // The voltage comes back before OK is clicked, so that the retry one interval later finds
        // it on and does not warn again.
        setHighVoltage(true);
        return BoxScript::Click(QStringLiteral("OK"))(box);
    }});
    deliverShot(30, 9);
    ASSERT_TRUE(
        Holds(request(QStringLiteral("procedure_navigation")), Navigation(QStringLiteral("next"))));
    // The first shot left this request set. Taking it back before the next step is reported makes
    // the true at the end proof of a new request.
    ASSERT_TRUE(Write(request(QStringLiteral("start_acquisition")), false));
    // Reporting step 2 of 3 makes the next shot fall due, now with the high voltage off.
    ASSERT_TRUE(Write(response({"procedure_navigation"}), Progress(2, 3)));
    ASSERT_TRUE(boxes.waitDone());
    EXPECT_EQ(text, QStringLiteral("Please make sure that the HV is switched on!"));
    EXPECT_TRUE(Holds(request(QStringLiteral("start_acquisition")), true));
}

} // namespace
} // namespace PellwickSimpleModeTests
