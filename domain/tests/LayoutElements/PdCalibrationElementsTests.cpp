// The automatic and manual calibration controls and the calibration panel on local attributes.
#include "LayoutElements/PdScreenFixture.h"

#include <CommonDRELM/LayoutElements/PDChannelCalibration.h>
#include <CommonDRELM/LayoutElements/PDChannelCalibrationControl.h>
#include <CommonDRELM/LayoutElements/PDChannelManualCalibrationControl.h>

#include <Utilities/Widgets/NumericLineEdit.h>

#include "Testing/LogCapture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace PdScreenTests {
namespace {

using CommonDRELM::LayoutElements::PDChannelCalibration;
using CommonDRELM::LayoutElements::PDChannelCalibrationControl;
using CommonDRELM::LayoutElements::PDChannelManualCalibrationControl;
using Utilities::Widgets::NumericLineEdit;

// Adds to the screen fixture the attributes that a PD and a TV calibration read. A test publishes
// them first, then shows an element and watches the attributes or the widgets.
class CalibrationControls : public PdScreen
{
protected:
    // The calibration nodes of the channel's PD input and of the TV channel.
    void publishCalibrations(const QVariant &pdTarget = 250.0, const QVariant &tvTarget = 8.0)
    {
        // Both nodes have the same layout below them, so one loop fills them: no request pending,
        // not calibrated, factor 0.
        for (const QStringList &node : {QStringList{"channels", "1", "pd_calibration"},
                                        QStringList{"tv_channel", "calibration"}}) {
            publish({{device(node + QStringList{"process"}), QString()},
                     {device(node + QStringList{"status"}), QStringLiteral("not calibrated")},
                     {device(node + QStringList{"calibration_factor"}), 0.0}});
        }
        // Published apart from the loop because the two targets differ, 250 and 8 by default. A
        // test passes an invalid QVariant for a channel that has no target.
        publish({{channel({"pd_calibration", "calibration_target"}), pdTarget},
                 {device({"tv_channel", "calibration", "calibration_target"}), tvTarget}});
    }
    // Moves the fixture to a context with a unique prefix, so that no row sees the attributes of
    // the one before. Publish and set the replay flag after this call, and build paths after it
    // too.
    void renew()
    {
        context = std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
            QStringList{"trastor_tests", Testing::UniqueName("calibration")});
    }
};

// The two identifiers share a class and differ in the node they write to. Each row therefore
// checks the process attribute of its own node and that of the other one.
TEST_F(CalibrationControls, ButtonsWriteTheRequestToTheProcessOfTheirIdentifier)
{
    const struct
    {
        const char *identifier;
        // Path parts below the device: three for the PD channel, two for the TV channel. The
        // length is used further down to tell the rows apart.
        QStringList node;
        QString caption;
    } rows[] = {
        {"PDChannelCalibrationControl",
         {"channels", "1", "pd_calibration"},
         "PD Calibration input"},
        {"TVChannelCalibrationControl", {"tv_channel", "calibration"}, "TV Calibration input"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.identifier);
        renew();
        publishCalibrations();
        const auto element =
            shown<PDChannelCalibrationControl>(QString::fromLatin1(row.identifier));
        EXPECT_EQ(child<QLabel>(*element, "lblInformation")->text(), row.caption);
        // The first two letters of the caption are the channel kind, so "PD Calibration input"
        // leads to "PD Channel is NOT calibrated".
        EXPECT_EQ(child<QLabel>(*element, "lblCalibrationStatus")->text(),
                  row.caption.left(2) + " Channel is NOT calibrated");
        const QString process = device(row.node + QStringList{"process"});
        AttributeWatcher requests(process);
        // Separates the published value from the requests: what the watcher reports afterwards
        // starts behind the fence, with the process back at an empty string.
        requests.startFrom(process, QStringLiteral("fence"), QString());
        // Neighbouring requests differ, so each wait below can end only on the write of its own
        // click. The second "starting" shows that calibrating works again after a reset.
        for (const auto &[button, request] :
             {std::pair<const char *, QString>{"btnCalibrate", "starting"},
              std::pair<const char *, QString>{"btnReset", "reset"},
              std::pair<const char *, QString>{"btnCalibrate", "starting"}}) {
            // A local copy for the lambda, because C++17 does not let a lambda capture a
            // structured binding.
            const QVariant expected(request);
            child<QToolButton>(*element, button)->click();
            EXPECT_TRUE(Testing::WaitUntil([&] {
                return TrastorTests::ReadAttribute(process) == expected;
            })) << button;
        }
        // Three clicks give exactly three writes, so a click neither repeats its request nor
        // clears it afterwards.
        EXPECT_TRUE(Testing::WaitUntil([&] { return requests.values().size() == 3; }));
        // The other kind's process is never asked.
        const QStringList other = row.node.size() == 2
                                      ? QStringList{"channels", "1", "pd_calibration", "process"}
                                      : QStringList{"tv_channel", "calibration", "process"};
        // Still the empty string that publishCalibrations() stored.
        EXPECT_EQ(TrastorTests::ReadAttribute(device(other)), QVariant(QString()));
    }
}

// Drives the status the way a device would, by writing attributes, and checks the text and the
// locks together, since both follow from the same report.
TEST_F(CalibrationControls, StatusAndFactorReportsLockTheInputWhileRunning)
{
    publishCalibrations();
    const auto element =
        shown<PDChannelCalibrationControl>(QStringLiteral("PDChannelCalibrationControl"));
    QLabel *status = child<QLabel>(*element, "lblCalibrationStatus");
    QToolButton *calibrate = child<QToolButton>(*element, "btnCalibrate");
    NumericLineEdit *input = child<NumericLineEdit>(*element, "wInput");

    const QString statusPath = channel({"pd_calibration", "status"});
    const QString factorPath = channel({"pd_calibration", "calibration_factor"});
    ASSERT_TRUE(TrastorTests::WriteAttribute(statusPath, QStringLiteral("calibration running")));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        // Text and locks are waited for in one condition, so the test does not depend on which of
        // them is updated first.
        return status->text() == "Calibration of this PD Channel is currently running" &&
               !calibrate->isEnabled() && !input->isEnabled();
    }));
    // Reset stays available during a run, unlike the calibrate button and the input.
    EXPECT_TRUE(child<QToolButton>(*element, "btnReset")->isEnabled());
    // The factor goes first, so that it is already there when the status "calibrated" makes the
    // text show it.
    ASSERT_TRUE(TrastorTests::WriteAttribute(factorPath, 1.23456));
    ASSERT_TRUE(TrastorTests::WriteAttribute(statusPath, QStringLiteral("calibrated")));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        // The factor is shown with three decimals: 1.23456 becomes 1.235.
        return status->text() == "PD Channel is calibrated. Calibration factor is 1.235" &&
               calibrate->isEnabled() && input->isEnabled();
    })) << status->text().toStdString();
    // A status the control does not know counts as not calibrated and leaves the input unlocked.
    ASSERT_TRUE(TrastorTests::WriteAttribute(statusPath, QStringLiteral("something else")));
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return status->text() == "PD Channel is NOT calibrated"; }));
    EXPECT_TRUE(calibrate->isEnabled());
}

// A missing target is filled in, 100 for PD and 5 for TV, but a stored one is kept and a replay is
// left without one.
TEST_F(CalibrationControls, DefaultTargetOnlyForALiveDeviceWithoutOne)
{
    const struct
    {
        const char *name;
        const char *identifier;
        QStringList target;
        bool replay;
        // Invalid when the channel starts without a target. As an expected value, invalid means
        // that it still has none.
        QVariant stored;
        QVariant expected;
    } rows[] = {
        {"pd target kept",
         "PDChannelCalibrationControl",
         {"channels", "1", "pd_calibration", "calibration_target"},
         false,
         250.0,
         250.0},
        {"pd default",
         "PDChannelCalibrationControl",
         {"channels", "1", "pd_calibration", "calibration_target"},
         false,
         QVariant(),
         100.0},
        {"tv default",
         "TVChannelCalibrationControl",
         {"tv_channel", "calibration", "calibration_target"},
         false,
         QVariant(),
         5.0},
        {"replay without target",
         "PDChannelCalibrationControl",
         {"channels", "1", "pd_calibration", "calibration_target"},
         true,
         QVariant(),
         QVariant()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        renew();
        // Both channels get the same start value; only the target of the row's own identifier is
        // checked.
        publishCalibrations(row.stored, row.stored);
        // Set before the element is shown, because opening the element is what fills in the
        // default.
        setReplay(row.replay);
        const auto element =
            shown<PDChannelCalibrationControl>(QString::fromLatin1(row.identifier));
        EXPECT_TRUE(Testing::WaitUntil([&] {
            // Reads the attribute and not the edit, as the default has to reach the device and not
            // just the screen.
            return TrastorTests::ReadAttribute(device(row.target)) == row.expected;
        })) << TrastorTests::ReadAttribute(device(row.target)).toString().toStdString();
    }
}

// In a replay the PD control explains why there is no input, while the TV control merely hides its
// input. An unknown identifier leaves a control with a message and no input.
TEST_F(CalibrationControls, ReplayAndUnknownIdentifierHideTheInput)
{
    setReplay(true);
    publishCalibrations();
    const auto pd =
        shown<PDChannelCalibrationControl>(QStringLiteral("PDChannelCalibrationControl"));
    // isHidden() looks at the widget's own state. Unlike isVisible(), it does not depend on
    // whether the parents are on screen.
    EXPECT_FALSE(child<QWidget>(*pd, "wReplayInformation")->isHidden());
    EXPECT_TRUE(child<QWidget>(*pd, "wCalibrationInput")->isHidden());
    const auto tv =
        shown<PDChannelCalibrationControl>(QStringLiteral("TVChannelCalibrationControl"));
    // The reason appears in the PD control alone, so a panel holding both does not show it twice.
    EXPECT_TRUE(child<QWidget>(*tv, "wReplayInformation")->isHidden());
    EXPECT_TRUE(child<QWidget>(*tv, "wCalibrationInput")->isHidden());
    // The status text remains in a replay even though the input is gone.
    EXPECT_EQ(child<QLabel>(*tv, "lblCalibrationStatus")->text(), "TV Channel is NOT calibrated");
    screenshot(*pd, QStringLiteral("pd-channel-calibration-control-replay"));

    // Has to exist before the element is shown, since the warning is logged while the interface is
    // being built.
    Testing::LogCapture capture;
    const auto unknown = shown<PDChannelCalibrationControl>(QStringLiteral("SomethingElse"));
    EXPECT_EQ(child<QLabel>(*unknown, "lblCalibrationStatus")->text(),
              "Unknown calibration type provided");
    EXPECT_TRUE(child<QToolButton>(*unknown, "btnCalibrate")->isHidden());
    EXPECT_TRUE(child<QWidget>(*unknown, "wInput")->isHidden());
    bool warned = false;
    for (const auto &message : capture.messages()) {
        // Other messages may be logged as well, so one exact match among them is enough.
        warned |= message.text == "PDChannelCalibrationControl::initializeUi() invalid element "
                                  "creation found, element name=SomethingElse";
    }
    EXPECT_TRUE(warned);
}

// Adds the two tau values, which the manual control shows for the PD channel and not for TV.
class ManualCalibration : public CalibrationControls
{
protected:
    // Both values are stored below the evaluation node, not below the calibration node.
    void publishTau(const QVariant &tau1, const QVariant &tau2)
    {
        publish({{evaluation({"qiec_tau1"}), tau1}, {evaluation({"qiec_tau2"}), tau2}});
    }
};

// Covers the four combinations of channel kind and replay. The kind decides whether the tau values
// are shown, the replay flag decides the wording and the locks.
TEST_F(ManualCalibration, IdentifierAndReplayChooseCaptionAndLocks)
{
    const struct
    {
        const char *identifier;
        bool replay;
        QString caption;
        // Follows the channel kind alone; a replay still shows its tau values but does not let
        // them be edited.
        bool tauShown;
    } rows[] = {
        {"PDChannelManualCalibrationControl", false, "Manual PD Calibration Factor:", true},
        {"PDChannelManualCalibrationControl", true, "Current PD Calibration Factor:", true},
        {"TVChannelManualCalibrationControl", false, "Manual TV Calibration Factor:", false},
        {"TVChannelManualCalibrationControl", true, "Current TV Calibration Factor:", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.identifier) + (row.replay ? " replay" : " live"));
        renew();
        publishCalibrations();
        publishTau(0.44, 0.5);
        setReplay(row.replay);
        const auto element =
            shown<PDChannelManualCalibrationControl>(QString::fromLatin1(row.identifier));
        EXPECT_EQ(child<QLabel>(*element, "lblManualCalibrationFactor")->text(), row.caption);
        EXPECT_EQ(child<QWidget>(*element, "wPdTauValueContainer")->isHidden(), !row.tauShown);
        // In a replay the button is disabled and its tooltip gives the reason. For a live device
        // the tooltip has to be empty.
        EXPECT_EQ(child<QToolButton>(*element, "btnSetManualCalibration")->isEnabled(),
                  !row.replay);
        EXPECT_EQ(child<QToolButton>(*element, "btnSetManualCalibration")->toolTip(),
                  row.replay ? "Calibration is not available for replay files." : "");
        // The tau edits are left out for TV, where their container is hidden.
        const QList<const char *> edits = row.tauShown
                                              ? QList<const char *>{"wManual", "wTau1", "wTau2"}
                                              : QList<const char *>{"wManual"};
        for (const char *name : edits) {
            auto *edit = child<NumericLineEdit>(*element, name);
            // The edits become read-only instead of disabled, a state held by the inner line edit,
            // which is why it is asked here.
            EXPECT_EQ(edit->getLineEdit()->isReadOnly(), row.replay) << name;
        }
        if (row.tauShown) {
            EXPECT_EQ(child<QToolButton>(*element, "btnSetTauValues")->isEnabled(), !row.replay);
            EXPECT_EQ(child<NumericLineEdit>(*element, "wTau1")->getValue<double>(), 0.44);
        }
    }
}

// A replay whose recording holds no calibration factor, or says its channel was not calibrated,
// shows that in place of a factor of 0; a live device always shows its edit.
TEST_F(ManualCalibration, AReplayWithoutACalibrationSaysSoInPlaceOfTheFactor)
{
    const struct
    {
        const char *name;
        const char *identifier;
        bool replay;
        // Empty for a recording that carries no calibration status.
        QString status;
        QVariant factor; // invalid: the recording holds none
        QString absence; // empty: the factor's edit shows
    } rows[] = {
        {"legacy recording",
         "PDChannelManualCalibrationControl",
         true,
         "",
         {},
         "PD Channel is NOT "
         "calibrated"},
        {"not calibrated", "PDChannelManualCalibrationControl", true, "not calibrated", 0.0,
         "PD Channel is NOT calibrated"},
        {"stale factor", "PDChannelManualCalibrationControl", true, "not calibrated", 2.5,
         "PD Channel is NOT calibrated"},
        {"calibrated", "PDChannelManualCalibrationControl", true, "calibrated", 2.5, ""},
        {"live", "PDChannelManualCalibrationControl", false, "not calibrated", 0.0, ""},
        {"TV legacy recording",
         "TVChannelManualCalibrationControl",
         true,
         "",
         {},
         "TV Channel is NOT calibrated"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        renew();
        // The prefix of the identifier selects the node to publish to, in line with the node the
        // control reads for that identifier.
        const bool tv = QByteArray(row.identifier).startsWith("TV");
        const QStringList node = tv ? QStringList{"tv_channel", "calibration"}
                                    : QStringList{"channels", "1", "pd_calibration"};
        publish({{device(node + QStringList{"status"}), row.status}});
        // For a legacy recording the attribute must not exist at all, which is a different case
        // from a stored factor of 0.
        if (row.factor.isValid())
            publish({{device(node + QStringList{"calibration_factor"}), row.factor}});
        publishTau(0.44, 0.5);
        setReplay(row.replay);
        const auto element =
            shown<PDChannelManualCalibrationControl>(QString::fromLatin1(row.identifier));
        const auto *absence = child<QLabel>(*element, "lblNotCalibrated");
        ASSERT_TRUE(absence);
        // Visibility is taken relative to the element, so the result does not depend on the
        // element's own window being shown.
        EXPECT_EQ(absence->isVisibleTo(element.get()), !row.absence.isEmpty());
        // The label and the edit exclude each other: exactly one of them is visible in every row.
        EXPECT_EQ(child<QWidget>(*element, "wManual")->isVisibleTo(element.get()),
                  row.absence.isEmpty());
        if (!row.absence.isEmpty())
            EXPECT_EQ(absence->text(), row.absence);
        else if (row.replay) {
            // Reached by the "calibrated" row. In the "stale factor" row the same 2.5 is stored,
            // but the status outweighs it and the edit stays hidden.
            EXPECT_EQ(child<NumericLineEdit>(*element, "wManual")->getValue<double>(), 2.5);
        }
    }
    // The recording's calibration arriving later shows its factor.
    renew();
    // Starts with a status and no factor, so the element opens with the label in place of the
    // edit.
    publish({{channel({"pd_calibration", "status"}), QStringLiteral("not calibrated")}});
    setReplay(true);
    const auto element = shown<PDChannelManualCalibrationControl>(
        QStringLiteral("PDChannelManualCalibrationControl"));
    ASSERT_TRUE(child<QLabel>(*element, "lblNotCalibrated")->isVisibleTo(element.get()));
    // Both values arrive while the element is open, so the switch has to come from following the
    // attributes and not from opening again.
    publish({{channel({"pd_calibration", "calibration_factor"}), 1.25},
             {channel({"pd_calibration", "status"}), QStringLiteral("calibrated")}});
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return child<QWidget>(*element, "wManual")->isVisibleTo(element.get()); }));
    // No second wait is needed: the label has to be gone by the time the edit appears.
    EXPECT_FALSE(child<QLabel>(*element, "lblNotCalibrated")->isVisibleTo(element.get()));
}

// Opening must neither create the missing factor nor write the shown tau value back.
TEST_F(ManualCalibration, OpeningWritesNothingEvenWithoutAFactor)
{
    // publishCalibrations() is left out on purpose, so no calibration factor exists.
    publishTau(0.3, 0.7);
    AttributeWatcher tau1(evaluation({"qiec_tau1"}));
    // Leaves the attribute at the 0.3 published before; 9.5 is merely the mark from which writes
    // are counted.
    tau1.startFrom(evaluation({"qiec_tau1"}), 9.5, 0.3);
    const auto element = shown<PDChannelManualCalibrationControl>(
        QStringLiteral("PDChannelManualCalibrationControl"));
    EXPECT_FALSE(TrastorTests::AttributeExists(channel({"pd_calibration", "calibration_factor"})));
    // 0.31 differs from the shown 0.3 and closes the watched span. An empty list means the control
    // wrote nothing between the start mark and this one.
    EXPECT_EQ(tau1.writesBefore(evaluation({"qiec_tau1"}), 0.31), QVariantList());
    // A missing factor is shown as zero with three decimals, without being stored.
    EXPECT_EQ(child<NumericLineEdit>(*element, "wManual")->getLineEdit()->text(), "0.000");
}

// Follows the writes step by step, so the order matters: each expected list includes the writes of
// the steps before it.
TEST_F(ManualCalibration, ButtonsWriteTheEditsOrTheDefaults)
{
    publishCalibrations();
    publishTau(0.2, 0.9);
    AttributeWatcher tau1(evaluation({"qiec_tau1"}));
    AttributeWatcher tau2(evaluation({"qiec_tau2"}));
    // The values published above are set again behind the mark, so the lists begin empty and hold
    // just what the control writes.
    tau1.startFrom(evaluation({"qiec_tau1"}), 9.5, 0.2);
    tau2.startFrom(evaluation({"qiec_tau2"}), 9.5, 0.9);
    const auto element = shown<PDChannelManualCalibrationControl>(
        QStringLiteral("PDChannelManualCalibrationControl"));

    // Typed values are written on Return; "Set values" writes them again.
    for (const auto &[name, text] : {std::pair<const char *, const char *>{"wTau1", "0.3"},
                                     std::pair<const char *, const char *>{"wTau2", "0.6"}}) {
        // The inner line edit receives the text and the key, so the value takes the path of typed
        // input and not that of a setter.
        QLineEdit *line = child<NumericLineEdit>(*element, name)->getLineEdit();
        line->setText(QString::fromLatin1(text));
        QTest::keyClick(line, Qt::Key_Return);
    }
    EXPECT_TRUE(Testing::WaitUntil([&] {
        // One write per edit: committing tau 1 must not write tau 2 as well, or the other way
        // round.
        return tau1.values() == QVariantList{0.3} && tau2.values() == QVariantList{0.6};
    })) << QVariant(tau1.values()).toStringList().join(',').toStdString()
        << " / " << QVariant(tau2.values()).toStringList().join(',').toStdString();
    child<QToolButton>(*element, "btnSetTauValues")->click();
    EXPECT_TRUE(Testing::WaitUntil([&] {
        // The values are the same as before, yet each attribute gets a second write, because the
        // button writes what is shown without comparing.
        return tau1.values() == (QVariantList{0.3, 0.3}) &&
               tau2.values() == (QVariantList{0.6, 0.6});
    }));
    child<QToolButton>(*element, "btnResetTauValuesToDefault")->click();
    EXPECT_TRUE(Testing::WaitUntil([&] {
        // 0.44 and 0.5 are the defaults, whatever was typed or stored before.
        return TrastorTests::ReadAttribute(evaluation({"qiec_tau1"})) == QVariant(0.44) &&
               TrastorTests::ReadAttribute(evaluation({"qiec_tau2"})) == QVariant(0.5);
    }));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        // The edits follow the attributes and show three decimals, so 0.44 reads "0.440".
        return child<NumericLineEdit>(*element, "wTau1")->getLineEdit()->text() == "0.440" &&
               child<NumericLineEdit>(*element, "wTau2")->getLineEdit()->text() == "0.500";
    }));
    child<QToolButton>(*element, "btnResetTauValuesToDefault")->click();
    // The four writes to tau 1 are 0.3 from Return, 0.3 from the set button, and 0.44 from each of
    // the two resets.
    EXPECT_TRUE(Testing::WaitUntil([&] { return tau1.values().size() == 4; }))
        << "the defaults are written even when held";

    QLineEdit *manual = child<NumericLineEdit>(*element, "wManual")->getLineEdit();
    manual->setText(QStringLiteral("2.5"));
    QTest::keyClick(manual, Qt::Key_Return);
    const QString factorPath = channel({"pd_calibration", "calibration_factor"});
    // Return commits the manual factor too, before its button has been used.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return TrastorTests::ReadAttribute(factorPath) == QVariant(2.5); }));
    // Created after the typed 2.5 has arrived, so that write is not among the values of this
    // watcher.
    AttributeWatcher factor(factorPath);
    factor.startFrom(factorPath, 7.0, 1.0);
    // The click writes what the edit shows. Without this wait it could still pick up an earlier
    // value in place of 1.0.
    EXPECT_TRUE(Testing::WaitUntil([&] { return manual->text() == "1.000"; }));
    child<QToolButton>(*element, "btnSetManualCalibration")->click();
    EXPECT_TRUE(Testing::WaitUntil([&] { return factor.values() == QVariantList{1.0}; }))
        << "the button writes the shown factor";

    // A running calibration locks the manual factor as well, though the button and the edit were
    // usable until now.
    ASSERT_TRUE(TrastorTests::WriteAttribute(channel({"pd_calibration", "status"}),
                                             QStringLiteral("calibration running")));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return !child<QToolButton>(*element, "btnSetManualCalibration")->isEnabled() &&
               !child<QWidget>(*element, "wManual")->isEnabled();
    }));
    screenshot(*element, QStringLiteral("pd-channel-manual-calibration-control"));
}

// Tests the panel that holds the automatic and manual controls of both channels, and looks at
// which of them it creates and when it shows them.
class CalibrationPanel : public CalibrationControls
{
protected:
    // Sets show_hints on the panel, so that a test can check that the option is not passed on to
    // the embedded controls.
    std::unique_ptr<PDChannelCalibration> shownPanel()
    {
        return shown<PDChannelCalibration>(QStringLiteral("PDChannelCalibration"),
                                           {{"show_hints", false}});
    }
    // Names the containers the controls sit in, because the controls of one class differ by their
    // place in the panel. Sorting makes the result independent of the order in which they are
    // found.
    static QStringList embedded(const QWidget &panel)
    {
        QStringList names;
        for (const auto *control : panel.findChildren<PDChannelCalibrationControl *>())
            names << control->parentWidget()->objectName();
        for (const auto *control : panel.findChildren<PDChannelManualCalibrationControl *>())
            names << control->parentWidget()->objectName();
        names.sort();
        return names;
    }
};

TEST_F(CalibrationPanel, CouplingChoosesTheEmbeddedControls)
{
    publishCalibrations();
    const auto panel = shownPanel();
    // The parentheses around the list keep the macro from taking the commas inside the braces as
    // separators of its arguments.
    EXPECT_EQ(embedded(*panel),
              (QStringList{"wLayoutContentPd", "wLayoutContentTv", "wLayoutManualCalibrationPd",
                           "wLayoutManualCalibrationTv"}));
    // A dynamic property that was never set reads as an invalid QVariant. A valid one here would
    // mean that the panel's option had leaked into a child.
    for (const auto *control : panel->findChildren<Shared::Layout::LayoutElementWidget *>())
        EXPECT_FALSE(control->property("show_hints").isValid()) << "no option of the panel";
    panel->resize(720, 420);
    screenshot(*panel, QStringLiteral("pd-channel-calibration"));

    renew();
    // Set before the panel is shown, since the coupling decides which controls are created, not
    // just which are visible.
    setUhf();
    publishCalibrations();
    const auto uhf = shownPanel();
    // With UHF the PD controls do not exist at all, and the container meant for the automatic one
    // is hidden too.
    EXPECT_EQ(embedded(*uhf), (QStringList{"wLayoutContentTv", "wLayoutManualCalibrationTv"}));
    EXPECT_TRUE(child<QWidget>(*uhf, "wLayoutContentPd")->isHidden());
}

TEST_F(CalibrationPanel, ManualControlsWaitBehindTheBoxAndTvFollowsTheSource)
{
    publishCalibrations();
    // Any source but "intern" shows the TV controls, so the first step below is a real change.
    publish({{device({"tv_channel", "synchronisation_source"}), QStringLiteral("extern")}});
    const auto panel = shownPanel();
    QCheckBox *box = child<QCheckBox>(*panel, "chkManualCalibration");
    EXPECT_EQ(box->text(), "Enable manual calibration");
    EXPECT_TRUE(child<QWidget>(*panel, "wManualCalibration")->isHidden());
    // The manual controls already exist behind the unchecked box, but their interface is not built
    // until they are first shown.
    for (const auto *manual : panel->findChildren<PDChannelManualCalibrationControl *>())
        EXPECT_FALSE(manual->isUiInitialized());
    box->click();
    EXPECT_FALSE(child<QWidget>(*panel, "wManualCalibration")->isHidden());
    // Showing the container is what starts the building, and each control may finish at its own
    // time.
    for (const auto *manual : panel->findChildren<PDChannelManualCalibrationControl *>())
        EXPECT_TRUE(Testing::WaitUntil([&] { return manual->isUiInitialized(); }));

    const struct
    {
        const char *source;
        // Only "intern" hides the TV parts. The unknown "other" is treated like "extern", and each
        // step flips the state so that its wait cannot pass early.
        bool shown;
    } steps[] = {{"intern", false}, {"extern", true}, {"intern", false}, {"other", true}};
    for (const auto &step : steps) {
        ASSERT_TRUE(TrastorTests::WriteAttribute(device({"tv_channel", "synchronisation_source"}),
                                                 QString::fromLatin1(step.source)));
        EXPECT_TRUE(Testing::WaitUntil([&] {
            // The source governs the automatic and the manual TV container together. isHidden()
            // must be the opposite of shown, hence the inequality.
            return child<QWidget>(*panel, "wLayoutContentTv")->isHidden() != step.shown &&
                   child<QWidget>(*panel, "wLayoutManualCalibrationTv")->isHidden() != step.shown;
        })) << step.source;
    }

    // The replay gets a context of its own, because the caption of the box depends on whether the
    // device is a replay.
    renew();
    setReplay(true);
    publishCalibrations();
    const auto replay = shownPanel();
    EXPECT_EQ(child<QCheckBox>(*replay, "chkManualCalibration")->text(),
              "Show calibration details");
    QEvent change(QEvent::LanguageChange);
    // A language change sets the texts of a form again, which would bring back the caption for
    // live devices. sendEvent delivers at once, so the caption can be checked right after it.
    QCoreApplication::sendEvent(replay.get(), &change);
    EXPECT_EQ(child<QCheckBox>(*replay, "chkManualCalibration")->text(),
              "Show calibration details");
}

// The replay's reason wraps within the page: in an 800 px window the page is about 540 px wide.
TEST_F(CalibrationPanel, TheReplaysReasonWrapsWithinThePage)
{
    setReplay(true);
    publishCalibrations();
    QScrollArea page;
    // Lets the panel take the width of the viewport, so the text has to wrap. Otherwise the panel
    // would keep its own width and scroll sideways.
    page.setWidgetResizable(true);
    // The scroll area takes ownership of its widget, so the unique pointer has to give it up, or
    // the panel would be deleted twice.
    page.setWidget(shownPanel().release());
    page.resize(540, 400);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QWidget *panel = page.widget();
    auto *reason = child<QLabel>(*panel, "labelReplayInformation");
    ASSERT_TRUE(reason);
    EXPECT_TRUE(Testing::WaitUntil([&] { return reason->isVisible(); }));
    // Lets pending layout work finish before positions and sizes are measured.
    QApplication::processEvents();
    EXPECT_FALSE(page.horizontalScrollBar()->isVisible());
    // Translates the label into viewport coordinates, because its own position is relative to its
    // parent and says nothing about the visible page.
    const QRect shown(reason->mapTo(page.viewport(), QPoint()), reason->size());
    EXPECT_TRUE(page.viewport()->rect().contains(shown))
        << shown.right() << " of " << page.viewport()->width();
    // heightForWidth() is the height the wrapped text needs at the present width; a smaller label
    // would cut off its last lines.
    EXPECT_GE(reason->height(), reason->heightForWidth(reason->width()));
    // Confirms that the text really wraps at this width. A text that fitted on one line would pass
    // the other checks without testing anything.
    EXPECT_GT(reason->height(), reason->fontMetrics().height()) << "on more than one line";
    screenshot(page, QStringLiteral("pd-channel-calibration-replay-narrow"));
}

} // namespace
} // namespace PdScreenTests
