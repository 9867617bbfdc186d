// The procedure container, the cable phases and the end of the procedure of the simple mode.
#include "SimpleModeTestSupport.h"

#include <Widgets/StatusBit.h>

#include <Testing/Helpers.h>

#include <QAbstractButton>
#include <QLabel>

namespace PellwickSimpleModeTests {
namespace {

constexpr int cThreeCoreTopology = 3;

using Container = Element::ProcedureContainer;
using SimpleModeProcedure = SimpleModeCase;

// The split of a five-step procedure at an index, as the live procedure diagram reads it.
TEST_F(SimpleModeProcedure, TheContainerPublishesTheSplitAtTheStepIndex)
{
    struct Row
    {
        const char *name;
        int index;
        bool published;
        QVector<double> finished;
        QVector<double> current;
        QVector<double> total;
    };
    const QList<Row> rows{{"third step", 2, true, {1, 0, 2, 0.5}, {3, 1}, {4, 1, 5, 1}},
                          {"every step done", 5, true, {1, 0, 2, 0.5, 3, 1, 4, 1, 5, 1}, {}, {}},
                          {"past the end", 6, false, {}, {}, {}},
                          {"before the start", -1, false, {}, {}, {}}};
    Container container;
    container.createEntries(serial);
    EXPECT_FALSE(container.setStepIndex(0)) << "no levels";
    container.levels = {0, 0.5, 1, 1, 1};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A marker split first, so that a refused index shows as the marker staying; each of its
        // three elements is stored before the row's split is asked for.
        ASSERT_TRUE(container.setStepIndex(1));
        ASSERT_TRUE(Testing::WaitUntil([&] {
            return published("finished") == QVector<double>{1, 0} &&
                   published("current") == QVector<double>{2, 0.5} &&
                   published("total") == QVector<double>{3, 1, 4, 1, 5, 1};
        }));
        EXPECT_EQ(container.setStepIndex(row.index), row.published);
        if (!row.published) {
            EXPECT_EQ(published("current"), (QVector<double>{2, 0.5}));
            continue;
        }
        EXPECT_TRUE(Testing::WaitUntil([&] {
            return published("finished") == row.finished && published("current") == row.current &&
                   published("total") == row.total;
        })) << published("finished").size();
    }
}

// The three splits as the failure text shows them.
std::string SimpleModeSplits(const QVector<double> &finished, const QVector<double> &current,
                             const QVector<double> &total)
{
    const auto join = [](const QVector<double> &values) {
        QStringList texts;
        for (const double value : values)
            texts << QString::number(value);
        return texts.join(QLatin1Char(','));
    };
    return QStringLiteral("finished {%1} current {%2} total {%3}")
        .arg(join(finished), join(current), join(total))
        .toStdString();
}

// Absolute steps are levels of the cable's U0; without U0 they are taken as they are.
TEST_F(SimpleModeProcedure, AbsoluteStepsAreDividedByTheCablesU0)
{
    struct Row
    {
        const char *name;
        QVariant u0;
        QVector<double> total;
    };
    const QList<Row> rows{{"U0 12", 12.0, {2, 0.5, 3, 1}}, {"no U0", QVariant(), {2, 6, 3, 12}}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        element.reset();
        selectCable(row.u0, 1, {});
        selectProcedure(QStringLiteral("absolute"), {0, 6, 12});
        ASSERT_TRUE(Write(device({"measurement_sequence_status"}), QStringLiteral("running")));
        ASSERT_TRUE(Write(response({"procedure_navigation"}), Progress(1, 3)));
        ASSERT_TRUE(showElement());
        EXPECT_TRUE(Testing::WaitUntil([&] {
            return published("current") == QVector<double>{1, 0} && published("total") == row.total;
        })) << SimpleModeSplits(published("finished"), published("current"), published("total"));
        ASSERT_TRUE(Write(device({"measurement_sequence_status"}), QStringLiteral("idle")));
    }
}

// The page shown again once a test has ended, as for a new measurement file, shows no step of
// that test.
TEST_F(SimpleModeProcedure, ThePageShownAgainShowsNoStepOfTheTestBefore)
{
    selectCable(12.0, 1, {});
    selectProcedure(QStringLiteral("absolute"), {0, 6, 12});
    ASSERT_TRUE(Write(device({"measurement_sequence_status"}), QStringLiteral("running")));
    ASSERT_TRUE(Write(response({"procedure_navigation"}), Progress(2, 3)));
    ASSERT_TRUE(showElement());
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return published("finished") == QVector<double>{1, 0} &&
               published("current") == QVector<double>{2, 0.5};
    })) << SimpleModeSplits(published("finished"), published("current"), published("total"));
    ASSERT_TRUE(Write(device({"measurement_sequence_status"}), QStringLiteral("idle")));
    element.reset();
    ASSERT_TRUE(showElement());
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return published("finished").isEmpty() && published("current").isEmpty() &&
               published("total").isEmpty();
    })) << published("finished").size()
        << " finished, " << published("current").size() << " current";
}

class SimpleModePhases : public SimpleModeCase
{
protected:
    // Begin Test on a three-core cable with the cores named, choosing the phase button.
    void beginOnPhase(const QString &button, QStringList *buttons = nullptr)
    {
        selectCable(12.0, cThreeCoreTopology, {QStringLiteral("Red"), QStringLiteral("Blue")});
        ASSERT_TRUE(showElement());
        ASSERT_TRUE(beginTest({[button, buttons](QMessageBox &box) {
            if (buttons)
                *buttons = ButtonTexts(box);
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Select the cable phase"));
            EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
            return BoxScript::Click(button)(box);
        }}));
        ASSERT_TRUE(setSequenceStatus(QStringLiteral("running")));
    }
};

TEST_F(SimpleModePhases, ThePhaseBoxNamesThePhasesByTheirCores)
{
    QStringList buttons;
    beginOnPhase(QStringLiteral("Red"), &buttons);
    EXPECT_EQ(buttons, (QStringList{"Red", "Blue", "L3"}));
    EXPECT_TRUE(Holds(device({"cable_core_name"}), QStringLiteral("L1")));
    auto *core = child<QLabel>(QStringLiteral("cableCoreLabel"));
    EXPECT_TRUE(Testing::WaitUntil([&] { return core->isVisible() && core->text() == "L1"; }));
    // The whole name shows, also a long one.
    ASSERT_TRUE(Write(device({"cable_core_name"}), QStringLiteral("Yellow-Green")));
    EXPECT_TRUE(Testing::WaitUntil([&] { return core->text() == "Yellow-Green"; }));
    EXPECT_GE(core->width(), core->fontMetrics().horizontalAdvance(core->text()));
}

// The procedure ends on L1: the operator goes on with the next phase, switches high voltage
// off (the device refuses to do it), connects L2 and goes on.
TEST_F(SimpleModePhases, TheEndOfAPhaseHandsOverToTheNextPhase)
{
    ASSERT_TRUE(Write(response({"procedure_navigation"}), Progress(1, 1)));
    beginOnPhase(QStringLiteral("Red"));
    const QString connectHint = QStringLiteral("Connect the next phase to the DAC device.\nThen "
                                               "continue the test by pressing the 'Go on with "
                                               "test' button!");
    QString finishedText;
    QStringList dialogStates;
    int stage = 0;
    BoxScript boxes(
        {[&](QMessageBox &box) {
             finishedText = box.text();
             return BoxScript::Click(QStringLiteral("Go on with next phase"))(box);
         },
         [&](QMessageBox &box) {
             // High voltage still on: no OK, no hint; the device refuses to switch off.
             if (stage == 0) {
                 dialogStates << box.windowTitle() << ButtonTexts(box).join(',')
                              << box.informativeText() << box.property("subStyle").toString();
                 EXPECT_TRUE(Write(connection(QStringLiteral("custom_dac_command")),
                                   Compact({{"type", "switch_hv_off"}, {"status", "failed"}})));
                 stage = 1;
             } else if (stage == 1 && box.text().contains(QStringLiteral("safety box"))) {
                 dialogStates << box.text();
                 setHighVoltage(false);
                 stage = 2;
             } else if (stage == 2 && box.informativeText() == connectHint) {
                 dialogStates << ButtonTexts(box).join(',');
                 return BoxScript::Click(QStringLiteral("OK"))(box);
             }
             return false;
         }});
    clearRequests();
    deliverShot(30, 9);
    ASSERT_TRUE(boxes.waitDone());
    EXPECT_EQ(finishedText, QStringLiteral("Measurement on cable phase L1 is finished."));
    EXPECT_EQ(dialogStates,
              (QStringList{"Measurement on phase L1 finished", "OK(hidden)", "", "safety_warning",
                           "Please use the HV button on the safety box for switching off the high "
                           "voltage!",
                           "OK"}));
    EXPECT_TRUE(Holds(device({"cable_core_name"}), QStringLiteral("L2")));
    auto *pause = child<QAbstractButton>(QStringLiteral("btnPauseTest"));
    EXPECT_TRUE(pause->isChecked());
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblTimeToNextShot"))->text(),
              QStringLiteral("Press 'Go on with test' to continue"));
    EXPECT_TRUE(Holds(device({"start_stop_test"}), true));

    // Go on: the finished phase cannot be chosen again; the next shot is requested.
    setHighVoltage(true);
    ASSERT_TRUE(Write(request(QStringLiteral("start_acquisition")), false));
    QStringList enabled;
    BoxScript phaseBox({[&](QMessageBox &box) {
        for (QAbstractButton *button : box.buttons())
            enabled << QStringLiteral("%1:%2").arg(button->text()).arg(button->isEnabled());
        return BoxScript::Click(QStringLiteral("Blue"))(box);
    }});
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return child<Widgets::StatusBit>(QStringLiteral("statusBit_hv_on"))->isSet() &&
               pause->isEnabled();
    }));
    pause->click();
    ASSERT_TRUE(phaseBox.waitDone());
    EXPECT_EQ(enabled, (QStringList{"Red:0", "Blue:1", "L3:1"}));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return Read(request(QStringLiteral("start_acquisition"))).toBool(); }));
}

// The last step on a single-core cable ends the test: Finish Test, high voltage off, and the
// closing box whose OK shows only while high voltage is off.
TEST_F(SimpleModePhases, TheLastStepOfASingleCoreCableEndsTheTest)
{
    ASSERT_TRUE(Write(response({"procedure_navigation"}), Progress(1, 1)));
    ASSERT_TRUE(showElement());
    ASSERT_TRUE(beginTest());
    ASSERT_TRUE(setSequenceStatus(QStringLiteral("running")));
    QStringList states;
    int stage = 0;
    BoxScript boxes({[&](QMessageBox &box) {
        const QString buttons = ButtonTexts(box).join(',');
        if (stage == 0) {
            states << box.windowTitle() << box.text() << buttons;
            setHighVoltage(false);
            stage = 1;
        } else if (stage == 1 && buttons == QLatin1String("OK")) {
            setHighVoltage(true);
            stage = 2;
        } else if (stage == 2 && buttons == QLatin1String("OK(hidden)")) {
            states << buttons;
            setHighVoltage(false);
            stage = 3;
        } else if (stage == 3 && buttons == QLatin1String("OK")) {
            return BoxScript::Click(QStringLiteral("OK"))(box);
        }
        return false;
    }});
    deliverShot(30, 9);
    ASSERT_TRUE(boxes.waitDone());
    EXPECT_EQ(states, (QStringList{"Information",
                                   "The DAC test is finished. You can switch off the high voltage "
                                   "now!",
                                   "OK", "OK(hidden)"}));
    EXPECT_TRUE(Holds(device({"start_stop_test"}), false));
    EXPECT_TRUE(Holds(connection(QStringLiteral("custom_dac_command")),
                      Compact({{"type", "switch_hv_off"}, {"value", "1"}})));
}

} // namespace
} // namespace PellwickSimpleModeTests
