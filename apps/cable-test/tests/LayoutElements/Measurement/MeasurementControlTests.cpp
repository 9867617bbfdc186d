// The measurement control in its three variants, and the skip over a minimum-voltage step that
// it shares with the advanced mode.
#include "ManualScreenTestSupport.h"

#include <LayoutElements/AttenuationSelection.h>
#include <LayoutElements/Measurement/MeasurementControl.h>

#include <Testing/Helpers.h>

#include <QAbstractButton>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

namespace PellwickAdvancedModeTests {
namespace {

using Control = LayoutElements::Measurement::MeasurementControl;

// Adds a settled start to the shared screen fixture. Cases that clear procedure_navigation and
// then watch it begin with showSettled(), because a "to_start" arriving late would overwrite the
// cleared value.
class MeasurementControlCase : public ManualScreenCase
{
protected:
    // The embedded cable-core selection writes the first core of the current cable when it
    // starts, and the control answers a core notice with "to_start": a case begins once that
    // answer is stored, so that it cannot land on what the case writes next.
    bool coreSelectionSettled() const
    {
        // Found by class name, so the selection's header is not needed here. The pointer stays
        // null for a layout that embeds no core selection.
        QWidget *selection = nullptr;
        for (QWidget *child : shown->findChildren<QWidget *>())
            if (child->inherits("LayoutElements::CableCoreNameSelection"))
                selection = child;
        // Without a core selection no notice is sent, so waiting for "to_start" could only run
        // into the time-out.
        if (!selection)
            return true;
        // The wait only reads: "to_start" stays stored afterwards. Cases therefore write an empty
        // string before they look for the next command.
        return Testing::WaitUntil([&] {
            return Read(request(QStringLiteral("procedure_navigation"))) ==
                   QVariant(Navigation(QStringLiteral("to_start")));
        });
    }
    bool showSettled(const QString &id, const QString &deviceMode = QStringLiteral("dac_mode"))
    {
        // The order matters: the selection is searched below the shown element, so only after
        // show() has succeeded.
        return show(id, deviceMode) && coreSelectionSettled();
    }
};

// Builds each variant, checks which parts it has and then begins a test on it. The variants
// without a visible btnMeasure must request the acquisition themselves, since the operator has no
// button for it.
TEST_F(MeasurementControlCase, LayoutIdSelectsTheVariant)
{
    struct Row
    {
        QString id;
        qint32 type;
        bool measure;
        bool voltage;
        bool attenuation;
        // True where Begin Test also writes start_acquisition; false where the shot is left to
        // btnMeasure.
        bool beginStartsAcquisition;
    };
    // The last id differs from the first in case only. It must give type 0 instead of 1 and still
    // show the same parts and begin a test in the same way.
    const QList<Row> rows{
        {QStringLiteral("MeasurementControl"), 1, true, true, true, false},
        {QStringLiteral("VlfMeasurementControl"), 2, false, false, true, true},
        {QStringLiteral("LeakageCurrentMeasurementControl"), 3, false, true, false, true},
        {QStringLiteral("measurementcontrol"), 0, true, true, true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.id.toStdString());
        EXPECT_EQ(Control::controlTypeFromId(row.id), row.type);
        Shared::Layout::Orientation made = orientation(row.id, QStringLiteral("dac_mode"));
        // The raw pointer serves the control's own methods; ownership passes to the fixture on the
        // next line, so the pointer is dead after the reset at the end of the row.
        auto *control = new Control(PellwickSimpleModeTests::CaseContext(), made);
        shown.reset(control);
        control->resize(760, 220);
        control->show();
        ASSERT_TRUE(Testing::WaitUntil([&] { return control->isUiInitialized(); }));
        ASSERT_TRUE(coreSelectionSettled());
        EXPECT_EQ(control->getControlType(), row.type);
        // isVisibleTo() asks whether the part would be visible with the control shown, so the
        // result does not depend on the state of the window itself.
        EXPECT_EQ(button("btnMeasure")->isVisibleTo(control), row.measure);
        EXPECT_EQ(find<QLabel>("lblCurrentVoltage")->isVisibleTo(control), row.voltage);
        // Tested by existence, not visibility: the leakage current variant must not contain an
        // attenuation selection at all, not even a hidden one.
        EXPECT_EQ(control->findChild<LayoutElements::AttenuationSelection *>() != nullptr,
                  row.attenuation);
        if (row.id == QLatin1String("VlfMeasurementControl"))
            screenshot(QStringLiteral("vlf_measurement_control"));

        // Each value is set to the opposite of what Begin Test should write, so that nothing left
        // by the start or by the row before can satisfy the checks below.
        ASSERT_TRUE(Write(device({"start_stop_test"}), false));
        ASSERT_TRUE(Write(request(QStringLiteral("start_acquisition")), false));
        ASSERT_TRUE(Write(request(QStringLiteral("procedure_navigation")), QString()));
        ASSERT_TRUE(Testing::WaitUntil([&] { return button("btnTesting")->isEnabled(); }));
        ASSERT_TRUE(clickBeginTest(QStringLiteral("OK")));
        EXPECT_TRUE(Holds(request(QStringLiteral("procedure_navigation")), Navigation("reset")));
        EXPECT_TRUE(Holds(device({"start_stop_test"}), true));
        if (row.beginStartsAcquisition) {
            EXPECT_TRUE(Holds(request(QStringLiteral("start_acquisition")), true));
        } else {
            // Written with start_stop_test or not at all.
            EXPECT_TRUE(waitTicks(3));
            EXPECT_FALSE(Read(request(QStringLiteral("start_acquisition"))).toBool());
        }
        // Without this the old control would still exist while the next row constructs its own,
        // and both would work on the same repository values.
        shown.reset();
    }
}

// Cancel still sends the procedure "reset", just as OK does. What tells the two apart is that the
// button springs back and neither start_stop_test nor start_acquisition becomes true.
TEST_F(MeasurementControlCase, CancelOnTheCalibratorWarningBeginsNoTest)
{
    ASSERT_TRUE(showSettled(QStringLiteral("VlfMeasurementControl")));
    ASSERT_TRUE(Write(request(QStringLiteral("procedure_navigation")), QString()));
    ASSERT_TRUE(Testing::WaitUntil([&] { return button("btnTesting")->isEnabled(); }));
    ASSERT_TRUE(clickBeginTest(QStringLiteral("Cancel")));
    EXPECT_TRUE(Holds(request(QStringLiteral("procedure_navigation")), Navigation("reset")));
    EXPECT_FALSE(button("btnTesting")->isChecked());
    EXPECT_FALSE(Read(device({"start_stop_test"})).toBool());
    EXPECT_FALSE(Read(request(QStringLiteral("start_acquisition"))).toBool());
}

// Plays the device's side of one shot: the click writes the request, the response going true locks
// the buttons, and its fall back to false sends "next" and releases btnMeasure.
TEST_F(MeasurementControlCase, DacVariantStepsOnWhenTheAcquisitionEnds)
{
    ASSERT_TRUE(showSettled(QStringLiteral("MeasurementControl")));
    ASSERT_TRUE(setRunning(true));
    ASSERT_TRUE(setProgress(StepProgress(1, 3)));
    ASSERT_TRUE(Testing::WaitUntil([&] { return button("btnMeasure")->isEnabled(); }));
    button("btnMeasure")->click();
    EXPECT_TRUE(Holds(request(QStringLiteral("start_acquisition")), true));
    // The start left "to_start" here; emptied, the value can only become "next" through the end of
    // the shot.
    ASSERT_TRUE(Write(request(QStringLiteral("procedure_navigation")), QString()));

    ASSERT_TRUE(Write(response({"start_acquisition"}), true));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return button("btnMeasure")->isChecked() && !button("btnMeasure")->isEnabled(); }));
    // Differs from the stored progress of 1 of 3, so a new state arrives in the middle of the
    // shot. Even then btnNext has to be disabled, or the operator could step on while the
    // acquisition runs.
    ASSERT_TRUE(setProgress(StepProgress(1, 4)));
    EXPECT_TRUE(Testing::WaitUntil([&] { return !button("btnNext")->isEnabled(); }));
    ASSERT_TRUE(Write(response({"start_acquisition"}), false));
    EXPECT_TRUE(Holds(request(QStringLiteral("procedure_navigation")), Navigation("next")));
    EXPECT_FALSE(button("btnMeasure")->isChecked());
}

TEST_F(MeasurementControlCase, NewCableCoreSendsTheProcedureToItsStart)
{
    for (const QString &id :
         {QStringLiteral("DacAdvancedMeasurementMode"), QStringLiteral("VlfMeasurementControl")}) {
        SCOPED_TRACE(id.toStdString());
        ASSERT_TRUE(show(id));
        for (const QString &core : {QStringLiteral("L2"), QString()}) {
            // Emptied for each core: otherwise the "to_start" from "L2" would pass for the answer
            // to the empty name, which counts as a change of core too.
            ASSERT_TRUE(Write(request(QStringLiteral("procedure_navigation")), QString()));
            ASSERT_TRUE(Write(device({"cable_core_name"}), core));
            EXPECT_TRUE(
                Holds(request(QStringLiteral("procedure_navigation")), Navigation("to_start")));
        }
        shown.reset();
    }
}

TEST_F(MeasurementControlCase, OverloadHintShowsTheCorrectedVoltage)
{
    struct Row
    {
        const char *name;
        QJsonObject hint;
        bool shown;
    };
    // The order is part of the test: the first row shows the hint and the later ones must hide it
    // again. The second row also carries a maximum voltage, so the message alone decides.
    const QList<Row> rows{
        {"overload", {{"message", "maximum_voltage_overload"}, {"maximum_voltage", "12 kV"}}, true},
        {"another message", {{"message", "minimum_voltage"}, {"maximum_voltage", "12 kV"}}, false},
        {"no hint", {}, false},
    };
    ASSERT_TRUE(showSettled(QStringLiteral("MeasurementControl")));
    ASSERT_TRUE(setRunning(true));
    auto *hint = find<QWidget>(QStringLiteral("wVoltageHint"));
    auto *caption = find<QLabel>(QStringLiteral("lblWarningCaption"));
    int shot = 1;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The counter gives steps 1, 2 and 3 of 3, so each row's progress differs from the one
        // before even without its hint.
        QJsonObject progress = QJsonDocument::fromJson(StepProgress(shot++, 3).toUtf8()).object();
        // For the last row the key is left out altogether instead of being inserted as an empty
        // object.
        if (!row.hint.isEmpty())
            progress.insert(QStringLiteral("hint"), row.hint);
        ASSERT_TRUE(setProgress(Compact(progress)));
        EXPECT_TRUE(
            Testing::WaitUntil([&] { return hint->isVisibleTo(shown.get()) == row.shown; }));
        if (row.shown) {
            const QString text = QStringLiteral("This voltage is above the maximum of 12 kV. \nThe "
                                                "voltage was automatically corrected to 12 kV.");
            EXPECT_EQ(caption->text(), text);
            EXPECT_EQ(caption->toolTip(), text);
        }
    }
}

// A step at the unit's minimum is skipped: one request per progress state, however many status
// ticks pass before the procedure answers.
TEST_F(MeasurementControlCase, MinimumVoltageStepIsSkippedOncePerProgressState)
{
    struct Row
    {
        QString id;
        QString deviceMode;
    };
    const QList<Row> rows{
        {QStringLiteral("DacAdvancedMeasurementMode"), QStringLiteral("two_side_mode")},
        {QStringLiteral("VlfMeasurementControl"), QStringLiteral("vlf_mode")},
    };
    const QString minimum = QStringLiteral("0.001 V");
    for (const Row &row : rows) {
        SCOPED_TRACE(row.id.toStdString());
        ASSERT_TRUE(Write(response({"device_status", "device_mode"}), row.deviceMode));
        ASSERT_TRUE(Write(request(QStringLiteral("procedure_navigation")), QString()));
        // An ordinary 5 kV step is stored before the element is built, so nothing is skipped at
        // the start and the first "next" below comes from the change to the minimum.
        ASSERT_TRUE(setProgress(StepProgress(1, 3, QStringLiteral("5 kV"))));
        ASSERT_TRUE(showSettled(row.id, row.deviceMode));
        ASSERT_TRUE(Write(request(QStringLiteral("procedure_navigation")), QString()));
        ASSERT_TRUE(setRunning(true));

        ASSERT_TRUE(setProgress(StepProgress(1, 3, minimum)));
        EXPECT_TRUE(Holds(request(QStringLiteral("procedure_navigation")), Navigation("next")));
        // Acts as a procedure that has taken the command but not yet moved on. The progress is
        // unchanged, so twenty ticks must pass without a second request.
        ASSERT_TRUE(Write(request(QStringLiteral("procedure_navigation")), QString()));
        EXPECT_TRUE(waitTicks(20));
        EXPECT_EQ(Read(request(QStringLiteral("procedure_navigation"))).toString(), QString());

        // The procedure moved onto another minimum step, the last one: back to the previous.
        ASSERT_TRUE(setProgress(StepProgress(3, 3, minimum)));
        // A changed progress allows one more skip. Step 1 of 3 went to "next"; step 3 of 3 has
        // nothing after it, so the way out is "previous".
        EXPECT_TRUE(Holds(request(QStringLiteral("procedure_navigation")), Navigation("previous")));
        ASSERT_TRUE(Write(request(QStringLiteral("procedure_navigation")), QString()));
        EXPECT_TRUE(waitTicks(20));
        EXPECT_EQ(Read(request(QStringLiteral("procedure_navigation"))).toString(), QString());
        shown.reset();
    }
}

} // namespace
} // namespace PellwickAdvancedModeTests
