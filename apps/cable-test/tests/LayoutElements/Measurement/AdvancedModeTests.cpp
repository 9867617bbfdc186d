// The advanced measurement mode against the scripted device side: the warning without high
// voltage, the enabling table, the acquisition's end with and without a completed shot, the
// safety-shutdown dialog and the skip over a minimum-voltage step.
#include "ManualScreenTestSupport.h"

#include <LayoutElements/Measurement/DacAdvancedMeasurementMode.h>
#include <Widgets/StatusBit.h>

#include <DacUtils/DacVoltageIncreaseChecker.h>

#include <CommonDRELM/ConnectionStatus.h>

#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>
#include <QtTest/QTest>

namespace PellwickAdvancedModeTests {
namespace {

using AdvancedMode = LayoutElements::Measurement::DacAdvancedMeasurementMode;

// Fixture for the page DacAdvancedMeasurementMode. The tests write the device's reports (response,
// device, connection) and read back what the page asks for (request), so each step is a write
// followed by a wait until the page has taken it up. showAdvanced() has to succeed before any
// helper that goes through advanced().
class AdvancedModeCase : public ManualScreenCase
{
protected:
    // The cast is unchecked: it holds only while the shown screen is the one that showAdvanced()
    // asked for.
    AdvancedMode *advanced() const { return static_cast<AdvancedMode *>(shown.get()); }
    // Besides showing the page, waits until its voltage checker exists, because runAcquisition()
    // searches that checker for its timer. The && keeps advanced() from being called when show()
    // has failed.
    bool showAdvanced(const QString &deviceMode = QStringLiteral("dac_mode"))
    {
        return show(QStringLiteral("DacAdvancedMeasurementMode"), deviceMode) &&
               Testing::WaitUntil([&] { return advanced()->getVoltageIncreaseChecker(); });
    }
    bool highVoltageOn() const
    {
        return find<Widgets::StatusBit>(QStringLiteral("statusBit_hv_on"))->isSet();
    }
    // Exactly one of the three bits ends up set: (true, false) gives charging, (false, true) gives
    // done and (false, false) gives idle. Both arguments true would set charging and done
    // together, which no caller does. The bits are written one after another, so from charging to
    // done there is a moment with none set.
    void setStatusBits(bool charging, bool done)
    {
        for (const auto &bit : {qMakePair(QStringLiteral("charging"), charging),
                                qMakePair(QStringLiteral("done"), done),
                                qMakePair(QStringLiteral("idle"), !charging && !done)})
            ASSERT_TRUE(Write(response({"device_status", "status_bits", bit.first}), bit.second));
    }
    // An acquisition reported running and then ended; completed: the checker saw the device
    // charge and then finish.
    void runAcquisition(bool completed)
    {
        // Back to idle first, so that a done bit left by an earlier completed run is not there
        // when this one starts.
        setStatusBits(false, false);
        ASSERT_TRUE(Write(response({"start_acquisition"}), true));
        // The checked button shows that the page knows of the running acquisition; ending it
        // earlier could let the page miss the start.
        ASSERT_TRUE(Testing::WaitUntil([&] { return button("btnMeasure")->isChecked(); }));
        if (completed) {
            const auto *checker = advanced()->getVoltageIncreaseChecker();
            ASSERT_TRUE(checker);
            // Takes the checker's timer by type alone, without a name: a second QTimer under the
            // checker could be picked instead.
            auto *sampler = checker->findChild<QTimer *>();
            ASSERT_TRUE(sampler);
            setStatusBits(true, false);
            // Counts only ticks after the charging bit was written. At least one must pass before
            // done replaces charging, or the checker might never sample the charging phase and so
            // not confirm the increase.
            QSignalSpy samples(sampler, &QTimer::timeout);
            ASSERT_TRUE(Testing::WaitUntil([&] { return samples.count() >= 1; }));
            setStatusBits(false, true);
            ASSERT_TRUE(Testing::WaitUntil([&] { return checker->isVoltageIncreaseConfirmed(); }));
        }
        // With completed set, this is reached only after the checker has confirmed; otherwise the
        // acquisition ends with the device idle throughout, which the page logs as an error.
        ASSERT_TRUE(Write(response({"start_acquisition"}), false));
        ASSERT_TRUE(Testing::WaitUntil([&] { return !button("btnMeasure")->isChecked(); }));
    }
};

TEST_F(AdvancedModeCase, MeasureWithoutHighVoltageWarnsAndRequestsNoAcquisition)
{
    setHighVoltage(false);
    ASSERT_TRUE(showAdvanced());
    ASSERT_TRUE(Testing::WaitUntil([&] { return !highVoltageOn(); }));
    // A known false to start from, so that the later reads of false show that neither Begin Test
    // nor the click on Measure wrote true.
    ASSERT_TRUE(Write(request(QStringLiteral("start_acquisition")), false));

    // Begin Test requests the first acquisition: without high voltage it warns instead.
    QString title;
    QString text;
    ASSERT_TRUE(clickBeginTest(QStringLiteral("OK"),
                               {BoxScript::Answer(QStringLiteral("OK"), &title, &text)}));
    EXPECT_EQ(text, QStringLiteral("Please make sure that the HV is switched on!"));
    // The warning stops only the shot: the test itself has begun and stays on.
    EXPECT_TRUE(Holds(device({"start_stop_test"}), true));
    EXPECT_FALSE(Read(request(QStringLiteral("start_acquisition"))).toBool());
    EXPECT_FALSE(button("btnMeasure")->isChecked());

    // A frozen display (connection lost) still has "Measure" enabled: the click takes no shot
    // and the page says why.
    ASSERT_TRUE(Write(PellwickSimpleModeTests::ModulesPath({"connections", serial, "status"}),
                      CommonDRELM::CreateConnectionStatusString(CommonDRELM::Failed, 1)));
    // The stopped refresh timer is the sign that the page has taken up the failed connection.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return !find<QTimer>(QStringLiteral("statusRefreshTimer"))->isActive(); }));
    // Enabled by hand because click() on a disabled button does nothing, and the handler would not
    // be reached.
    button("btnMeasure")->setEnabled(true);
    // With no steps and Strict, a box opened by the click is closed and noted, so the test fails
    // on unexpected() below and does not hang in the box.
    BoxScript boxes({}, BoxScript::Strict);
    button("btnMeasure")->click();
    EXPECT_FALSE(button("btnMeasure")->isChecked());
    EXPECT_FALSE(Read(request(QStringLiteral("start_acquisition"))).toBool());
    EXPECT_EQ(find<QLabel>(QStringLiteral("lblLinkLost"))->text(),
              QStringLiteral("The connection to the test set is lost: no shot can be taken."));
    EXPECT_EQ(boxes.unexpected(), QStringList());
}

TEST_F(AdvancedModeCase, ButtonsFollowTheProgressTheHighVoltageAndTheAcquisition)
{
    // The first fields are the inputs (progress, high voltage, acquisition), the last four the
    // expected enabled states of Measure, Next, Previous and Begin/Finish Test.
    struct Row
    {
        const char *name;
        QString progress;
        bool highVoltage;
        bool acquiring;
        bool measure;
        bool next;
        bool previous;
        bool testing;
    };
    // The acquiring row has to stay last: the loop never ends an acquisition, so a row after it
    // would still see Measure checked and the buttons held back. The label checks after the loop
    // also rely on its progress, step 2 of 4.
    const QList<Row> rows{
        {"shot 1 of 3", StepProgress(1, 3), true, false, true, true, false, true},
        {"shot 3 of 3", StepProgress(3, 3), true, false, true, false, true, true},
        {"no shots", StepProgress(0, 0), true, false, false, false, false, true},
        {"shot above the count", StepProgress(4, 3), true, false, false, false, true, true},
        {"high voltage off", StepProgress(2, 3), false, false, false, true, true, true},
        // Finish Test stays in reach during an acquisition.
        {"while measuring", StepProgress(2, 4), true, true, false, false, false, true},
    };
    ASSERT_TRUE(showAdvanced());
    ASSERT_TRUE(setRunning(true));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        setHighVoltage(row.highVoltage);
        ASSERT_TRUE(Testing::WaitUntil([&] { return highVoltageOn() == row.highVoltage; }));
        if (row.acquiring) {
            ASSERT_TRUE(Write(response({"start_acquisition"}), true));
            ASSERT_TRUE(Testing::WaitUntil([&] { return button("btnMeasure")->isChecked(); }));
        }
        ASSERT_TRUE(setProgress(row.progress));
        // All five states must hold in the same poll, since the controls may change one after
        // another. The voltage label follows the high voltage alone, whatever the progress.
        const auto matches = [&] {
            return button("btnMeasure")->isEnabled() == row.measure &&
                   button("btnNext")->isEnabled() == row.next &&
                   button("btnPrevious")->isEnabled() == row.previous &&
                   button("btnTesting")->isEnabled() == row.testing &&
                   find<QLabel>("lblCurrentVoltage")->isEnabled() == row.highVoltage;
        };
        EXPECT_TRUE(Testing::WaitUntil(matches))
            << "measure " << button("btnMeasure")->isEnabled() << " next "
            << button("btnNext")->isEnabled() << " previous " << button("btnPrevious")->isEnabled()
            << " testing " << button("btnTesting")->isEnabled();
    }
    EXPECT_EQ(find<QLabel>("lblRepeatShotVoltage")->text(), QStringLiteral("10 kV"));
    EXPECT_EQ(find<QLabel>("lblNextShotVoltage")->text(), QStringLiteral("12 kV"));
    screenshot(QStringLiteral("advanced_mode_measuring"));
    Testing::LogCapture log;
    ASSERT_TRUE(Write(response({"start_acquisition"}), false));
    EXPECT_TRUE(Testing::WaitUntil([&] { return button("btnTesting")->isEnabled(); }));
}

// An ended shot moves the procedure on whether or not the checker saw it complete, except on
// the last step.
TEST_F(AdvancedModeCase, AnEndedShotMovesTheProcedureOnUntilTheLastStep)
{
    struct Row
    {
        const char *name;
        QString progress;
        bool completed;
        QString navigation;
    };
    // Whether the shot completed changes only the log entry. The navigation depends on the step: 1
    // of 3 asks for next in both cases, 3 of 3 asks for nothing.
    const QList<Row> rows{
        {"completed on step 1 of 3", StepProgress(1, 3), true, Navigation("next")},
        {"completed on the last step", StepProgress(3, 3), true, QString()},
        {"not completed, no error", StepProgress(1, 3), false, Navigation("next")},
        {"not completed on the last step", StepProgress(3, 3), false, QString()},
    };
    ASSERT_TRUE(showAdvanced());
    ASSERT_TRUE(setRunning(true));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(setProgress(row.progress));
        // Cleared for each row, or the next requested by an earlier row would satisfy a later one.
        ASSERT_TRUE(Write(request(QStringLiteral("procedure_navigation")), QString()));
        Testing::LogCapture log;
        runAcquisition(row.completed);
        if (row.navigation.isEmpty()) {
            // The end of the acquisition is handled once the selection is enabled again.
            EXPECT_TRUE(waitTicks(3));
            // A request that must not come cannot be waited for, so the value is read once after
            // the ticks have given the page time to write it.
            EXPECT_EQ(Read(request(QStringLiteral("procedure_navigation"))).toString(), QString());
        } else {
            EXPECT_TRUE(Holds(request(QStringLiteral("procedure_navigation")), row.navigation));
        }
        EXPECT_EQ(log.contains("DacAdvancedMeasurementMode::acquisitionChanged() error="),
                  !row.completed);
    }
}

TEST_F(AdvancedModeCase, SafetyShutdownAfterTheAcquisitionStartedOpensTheDialog)
{
    // errorOffsetMs shifts the error's time against now: 600000 puts it ten minutes ahead, so it
    // is still newer than the acquisition started afterwards, and -600000 puts it ten minutes
    // before. An empty answer means that no dialog is expected.
    struct Row
    {
        const char *name;
        qint64 errorOffsetMs;
        QString answer;
        QString navigation;
        bool testFinished;
    };
    const QList<Row> rows{
        {"newer, go on", 600000, QStringLiteral("Go on with measurement"), Navigation("repeat"),
         false},
        {"newer, abort", 600000, QStringLiteral("Abort"), QString(), true},
        {"older", -600000, QString(), Navigation("next"), false},
    };
    ASSERT_TRUE(showAdvanced());
    ASSERT_TRUE(setRunning(true));
    ASSERT_TRUE(setProgress(StepProgress(2, 3)));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Write(request(QStringLiteral("procedure_navigation")), QString()));
        // Set again for each row because the abort row leaves the test finished, and the row after
        // it needs a running one.
        ASSERT_TRUE(Write(device({"start_stop_test"}), true));
        // Starts as true so that the check at the end of the row can see the page take it back.
        ASSERT_TRUE(Write(request(QStringLiteral("start_acquisition")), true));
        const qint64 stamp = QDateTime::currentMSecsSinceEpoch() + row.errorOffsetMs;
        ASSERT_TRUE(Write(connection(QStringLiteral("get_error")),
                          Compact({{"error_id", 32},
                                   {"error_detail", 0x02000000},
                                   {"timestamp", QString::number(stamp)}})));
        // The first report is new to the page: it is shown before the acquisition begins, so
        // its own stop of the acquisition cannot land after the acquisition's start.
        if (&row == &rows.first()) {
            ASSERT_TRUE(Testing::WaitUntil(
                [&] { return find<QWidget>(QStringLiteral("wDeviceError"))->isVisible(); }));
        }
        QString title;
        QString text;
        // An older error must not open the dialog: a box that opens anyway is answered and noted.
        BoxScript boxes({BoxScript::Answer(
            row.answer.isEmpty() ? QStringLiteral("Abort") : row.answer, &title, &text)});
        Testing::LogCapture log;
        // Not completed, so that the page goes down its error path, where it compares the error's
        // time with the acquisition's start.
        runAcquisition(false);
        ASSERT_TRUE(Testing::WaitUntil([&] {
            return log.contains("DacAdvancedMeasurementMode::acquisitionChanged() error=");
        }));
        if (row.answer.isEmpty()) {
            EXPECT_TRUE(waitTicks(3));
            // The one step is still waiting, which proves that no box took it.
            EXPECT_EQ(boxes.remaining(), 1);
            EXPECT_TRUE(title.isEmpty());
        } else {
            ASSERT_TRUE(boxes.waitDone());
            EXPECT_EQ(title, QStringLiteral("Error during measurement"));
        }
        // In the abort row this expects the empty string written at the top of the row: aborting
        // finishes the test and requests no step.
        EXPECT_TRUE(Holds(request(QStringLiteral("procedure_navigation")), row.navigation));
        EXPECT_TRUE(Holds(device({"start_stop_test"}), !row.testFinished));
        // The first report of the error during the test ended the acquisition at once (the
        // rows after it report the same error); the next shot is the operator's.
        if (row.testFinished || &row == &rows.first()) {
            EXPECT_TRUE(Holds(request(QStringLiteral("start_acquisition")), false));
        }
    }
}

// The text editors of the open pop-ups.
QList<QTextEdit *> PopupEditors()
{
    QList<QTextEdit *> editors;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        // The visibility check leaves out pop-ups that are closed but not yet deleted.
        if (top->isVisible() && top->windowType() == Qt::Popup)
            editors << top->findChildren<QTextEdit *>();
    }
    return editors;
}

TEST_F(AdvancedModeCase, CommentEditorIsReusedWhileItLivesAndSavesItsPlainText)
{
    ASSERT_TRUE(showAdvanced());
    ASSERT_TRUE(setRunning(true));
    auto *comment = button("btnInsertTestComment");
    ASSERT_TRUE(comment->isEnabled());
    comment->click();
    ASSERT_TRUE(Testing::WaitUntil([] { return PopupEditors().size() == 1; }));
    // A QPointer turns null if the editor is deleted. A plain pointer could compare equal to a new
    // editor created at the same address.
    const QPointer<QTextEdit> editor = PopupEditors().first();
    comment->click();
    ASSERT_TRUE(Testing::WaitUntil([] { return PopupEditors().size() == 1; }));
    EXPECT_EQ(PopupEditors().first(), editor.data());

    // The angle brackets and the ampersand would come back escaped if the comment were saved as
    // HTML.
    const QString text = QStringLiteral("Joint <2> & sleeve checked");
    QTest::keyClicks(editor, text);
    QWidget *container = editor->parentWidget();
    QAbstractButton *save = nullptr;
    // Climbs from the editor until an ancestor has btnSave somewhere below it; at the top without
    // a match, save stays null and the assertion stops the test.
    while (container &&
           !(save = container->findChild<QAbstractButton *>(QStringLiteral("btnSave"))))
        container = container->parentWidget();
    ASSERT_TRUE(save);
    save->click();
    EXPECT_TRUE(Holds(device({"test_comment"}), text));
}

} // namespace
} // namespace PellwickAdvancedModeTests
