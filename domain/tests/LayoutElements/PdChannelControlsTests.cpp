// The attenuation control, the channel control and the channel overview on local attributes.
#include "LayoutElements/PdScreenFixture.h"

#include <CommonDRELM/LayoutElements/PDChannelAttenuationControl.h>
#include <CommonDRELM/LayoutElements/PDChannelControl.h>
#include <CommonDRELM/LayoutElements/PDChannelFilterSelection.h>
#include <CommonDRELM/LayoutElements/PDChannelOverview.h>
#include <CommonDRELM/LayoutElements/PDDeviceScalarValues.h>
#include <CommonDRELM/LayoutElements/PDReplayControl.h>

#include <Utilities/Widgets/NumericLineEdit.h>

#include "Testing/LogCapture.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace PdScreenTests {
namespace {

using CommonDRELM::LayoutElements::PDChannelAttenuationControl;
using CommonDRELM::LayoutElements::PDChannelControl;
using CommonDRELM::LayoutElements::PDReplayControl;
using Utilities::Widgets::NumericLineEdit;

const QString AttenuationName = QStringLiteral("PDChannelAttenuationControl");

// Holds helpers and no state of its own. Each test publishes the attributes first and then creates
// the control, so the control finds its values already stored when it comes up.
class AttenuationControl : public PdScreen
{
protected:
    // A channel with the given PD range and levels, in full autorange, and a TV channel.
    void publishChannel(const QVariant &range, const int &index,
                        const QString &levels = QStringLiteral("-6;0;6;12"))
    {
        // With the default levels "-6;0;6;12", index 0 stands for -6 dB and index 3 for 12 dB, and
        // the TV channel's index 1 in "0;20;40" gives 20 dB. The range and the levels are separate
        // attributes, so a test can allow indices for which there is no level. The data path is
        // wrapped as quint8 because a plain 1 would be stored as an int.
        publish({{device({"min_max_gain_index"}), range},
                 {channel({"attenuator_index"}), index},
                 {device({"gain_levels"}), levels},
                 {channel({"autorange_mode"}), QStringLiteral("full")},
                 {channel({"data_path"}), QVariant::fromValue<quint8>(1)},
                 {device({"tv_channel", "min_max_gain_index"}), QStringLiteral("0;2")},
                 {device({"tv_channel", "attenuator_index"}), 1},
                 {device({"tv_channel", "gain_levels"}), QStringLiteral("0;20;40")},
                 {device({"tv_channel", "synchronisation_source"}), QStringLiteral("extern")}});
    }
    // The edit placed in the row of the layout, null when there is none.
    static NumericLineEdit *editIn(const QWidget &element, const char *layout)
    {
        // The row is looked up by object name and may be absent. The null check in the loop
        // condition then ends the loop at once and the result is null, the same as for a row
        // without an edit.
        const auto *row = element.findChild<QHBoxLayout *>(QString::fromLatin1(layout));
        for (int index = 0; row && index < row->count(); ++index) {
            // Spacers and nested layouts in the row have no widget, so itemAt()->widget() is null
            // for them. qobject_cast passes that null through and the search goes on.
            if (auto *edit = qobject_cast<NumericLineEdit *>(row->itemAt(index)->widget()))
                return edit;
        }
        return nullptr;
    }
    static QString checkedMode(const QWidget &element)
    {
        // The names of the checked buttons are joined rather than the first one returned. If two
        // modes were checked at once, the result would be both names run together and match no
        // single expected name. The three buttons must exist in the element, as they are
        // dereferenced unchecked.
        QString checked;
        for (const char *name : {"btnFullAutorange", "btnSemiAutorange", "btnNoAutorange"}) {
            if (element.findChild<QToolButton *>(QString::fromLatin1(name))->isChecked())
                checked += QString::fromLatin1(name);
        }
        return checked;
    }
};

// Runs the control once per stored index and checks the edits, both information texts and that
// merely showing them leaves both stored indices alone.
TEST_F(AttenuationControl, ShowsTheStoredIndexAsItsLevelAndWritesNothingBack)
{
    const struct
    {
        const char *name;
        int index;
        // Four levels make 0 to 3 the indices with a level. Index 4 lies inside the range "0;11"
        // but has no level, so the control is expected to name the index instead of falling back
        // to a neighbouring level.
        QString shown;
    } rows[] = {{"last level", 3, "12 dB"},
                {"second level", 1, "0 dB"},
                {"index beyond the levels", 4, "invalid index 4"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a context with a name of its own, set before anything is published or any
        // path is used, so values left by the previous row cannot be picked up.
        context = std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
            QStringList{"trastor_tests", Testing::UniqueName("attenuation")});
        publishChannel(QStringLiteral("0;11"), row.index);
        AttributeWatcher pdIndex(channel({"attenuator_index"}));
        AttributeWatcher tvIndex(device({"tv_channel", "attenuator_index"}));
        // The watchers start before the control is created, so writes made while it is being built
        // count too. The marker 7 is none of the indices in the table (3, 1 and 4), nor the TV
        // index 1, so it cannot be confused with a value the control might write.
        pdIndex.startFrom(channel({"attenuator_index"}), 7, row.index);
        tvIndex.startFrom(device({"tv_channel", "attenuator_index"}), 7, 1);
        const auto element = shown<PDChannelAttenuationControl>(AttenuationName);
        NumericLineEdit *edit = editIn(*element, "horizontalLayoutGainSelection");
        // A fatal check, because the next lines dereference the edit.
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->getLineEdit()->text(), row.shown);
        EXPECT_TRUE(edit->getLineEdit()->isReadOnly());
        // The sentence embeds the same text as the edit, so the row with index 4 ends in "is set
        // to invalid index 4.".
        EXPECT_EQ(child<QLabel>(*element, "lblPdInformation")->text(),
                  "Full autorange mode is activated. The attenuation is automatically changed "
                  "for both directions. The current attenuation is set to " +
                      row.shown + ".");
        NumericLineEdit *tvEdit = editIn(*element, "horizontalLayoutTvGainSelection");
        ASSERT_TRUE(tvEdit);
        EXPECT_EQ(tvEdit->getLineEdit()->text(), "20 dB");
        EXPECT_EQ(child<QLabel>(*element, "lblTvInformation")->text(),
                  "The current attenuation on TV Channel is set to 20 dB.");
        // The closing markers, 9 here and 2 for the TV channel, also differ from the stored
        // indices. An empty list means that the control wrote neither index, not even a correction
        // for index 4.
        EXPECT_EQ(pdIndex.writesBefore(channel({"attenuator_index"}), 9), QVariantList());
        EXPECT_EQ(tvIndex.writesBefore(device({"tv_channel", "attenuator_index"}), 2),
                  QVariantList());
    }
}

// Starts one below the upper end of the range "0;11". The levels only reach index 3, so this also
// shows that stepping is bounded by the range and not by the number of levels.
TEST_F(AttenuationControl, StepsWriteTheIndexAndStopAtTheRangeEnd)
{
    publishChannel(QStringLiteral("0;11"), 10);
    const auto element = shown<PDChannelAttenuationControl>(AttenuationName);
    NumericLineEdit *edit = editIn(*element, "horizontalLayoutGainSelection");
    ASSERT_TRUE(edit);
    QToolButton *increase = child<QToolButton>(*edit, "tbIncrease");
    // The first click moves from 10 to 11. The second finds the index at the upper end and must
    // leave it at 11.
    for (const int expected : {11, 11}) {
        increase->click();
        EXPECT_TRUE(Testing::WaitUntil([&] {
            return TrastorTests::ReadAttribute(channel({"attenuator_index"})) == QVariant(expected);
        }));
        EXPECT_TRUE(
            Testing::WaitUntil([&] { return edit->getLineEdit()->text() == "invalid index 11"; }));
    }
    // This also confirms the stop above: had the second click gone on to 12, one step down would
    // give 11 and not 10.
    child<QToolButton>(*edit, "tbDecrease")->click();
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return TrastorTests::ReadAttribute(channel({"attenuator_index"})) == QVariant(10);
    }));
    screenshot(*element, QStringLiteral("pd-channel-attenuation-control"));
}

// A range is usable only as a pair of numbers. In both rows the control must still come up, but
// without a gain edit, without its caption and without a sentence on the current attenuation.
TEST_F(AttenuationControl, RangeThatIsNoPairLogsAndHidesTheGainRow)
{
    const struct
    {
        const char *name;
        QString range;
        // The %1 is filled in later with the path of the range attribute. The row with no warning
        // text expects getGainIndexValues to log nothing, although its gain row is hidden just the
        // same.
        QString warning;
    } rows[] = {
        {"three parts", "0;11;2",
         "PDChannelAttenuationControl::getGainIndexValues() get invalid minimum / maximum gain "
         "index size expected=2, actual size=3, value=0;11;2, path=%1 channel=pd"},
        {"no numbers", "a;b", QString()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        context = std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
            QStringList{"trastor_tests", Testing::UniqueName("attenuation")});
        publishChannel(row.range, 1);
        // Capturing starts before the control is created, since the range is read while it is
        // being shown.
        Testing::LogCapture capture;
        const auto element = shown<PDChannelAttenuationControl>(AttenuationName);
        EXPECT_FALSE(editIn(*element, "horizontalLayoutGainSelection"));
        EXPECT_TRUE(child<QLabel>(*element, "lblGainCaption")->isHidden());
        // Only messages naming getGainIndexValues are collected, so other log output does not
        // disturb the comparison. As whole lists are compared, the same warning logged twice would
        // fail as well.
        QStringList warnings;
        for (const auto &message : capture.messages()) {
            if (message.text.contains(QStringLiteral("getGainIndexValues")))
                warnings << message.text;
        }
        // The path is inserted here and not in the table, because the table is built before the
        // context of the row exists.
        EXPECT_EQ(warnings, row.warning.isEmpty()
                                ? QStringList()
                                : QStringList{row.warning.arg(device({"min_max_gain_index"}))});
        EXPECT_FALSE(child<QLabel>(*element, "lblPdInformation")->text().contains("current"));
    }
}

// Covers both directions: a click must reach the attribute, and a value written from outside must
// reach the buttons and the hint. Index 2 gives the 6 dB in all the hints.
TEST_F(AttenuationControl, ModeButtonsWriteTheirModeAndFollowTheAttribute)
{
    publishChannel(QStringLiteral("0;3"), 2);
    const auto element = shown<PDChannelAttenuationControl>(AttenuationName);
    EXPECT_EQ(checkedMode(*element), "btnFullAutorange");

    child<QToolButton>(*element, "btnNoAutorange")->click();
    // Read without waiting, so the click has to have stored the mode by the time it returns. The
    // buttons may follow later and are therefore waited for.
    EXPECT_EQ(TrastorTests::ReadAttribute(channel({"autorange_mode"})), QVariant("none"));
    EXPECT_TRUE(Testing::WaitUntil([&] { return checkedMode(*element) == "btnNoAutorange"; }));

    const struct
    {
        QString written;
        QString checked;
        // The hint is a sentence on the mode, a space and a sentence on the attenuation. A mode
        // the control does not know has no sentence of its own, which leaves the leading space in
        // the expected text.
        QString hint;
    } steps[] = {
        {"semi", "btnSemiAutorange",
         "Semi autorange mode is activated. The attenuation is automatically increased if "
         "required. The current attenuation is set to 6 dB."},
        {"unknown", "", " The current attenuation is set to 6 dB."},
        {"none", "btnNoAutorange",
         "No autorange mode is activated. The attenuation must be changed manually. The "
         "current attenuation is set to 6 dB."},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.written.toStdString());
        ASSERT_TRUE(TrastorTests::WriteAttribute(channel({"autorange_mode"}), step.written));
        // Buttons and hint are checked within one wait, because both follow the attribute and a
        // separate check could catch one of them before its update.
        EXPECT_TRUE(Testing::WaitUntil([&] {
            return checkedMode(*element) == step.checked &&
                   element->findChild<QLabel *>("lblPdInformation")->text() == step.hint;
        })) << element->findChild<QLabel *>("lblPdInformation")->text().toStdString();
    }
}

TEST_F(AttenuationControl, SynchronisationSourceShowsOrHidesTheTvRow)
{
    publishChannel(QStringLiteral("0;3"), 2);
    const auto element = shown<PDChannelAttenuationControl>(AttenuationName);
    NumericLineEdit *tvEdit = editIn(*element, "horizontalLayoutTvGainSelection");
    ASSERT_TRUE(tvEdit);
    const struct
    {
        const char *source;
        // The channel starts with an external source and each step reverses the expected
        // visibility. The state left by the step before therefore cannot satisfy the wait.
        bool visible;
    } steps[] = {{"intern", false}, {"extern", true}, {"intern", false}, {"", true}};
    for (const auto &[source, visible] : steps) {
        SCOPED_TRACE(source);
        ASSERT_TRUE(TrastorTests::WriteAttribute(device({"tv_channel", "synchronisation_source"}),
                                                 QString::fromLatin1(source)));
        EXPECT_TRUE(Testing::WaitUntil([&] {
            // The negation binds tighter than the comparison, so each line reads as "not hidden
            // equals visible". isHidden() is used because it reports the widget's own state,
            // whereas isVisible() would also depend on the parents being shown.
            return !child<QLabel>(*element, "lblTvGainCaption")->isHidden() == visible &&
                   !tvEdit->isHidden() == visible &&
                   !child<QWidget>(*element, "wTvInformation")->isHidden() == visible;
        }));
    }
}

// Every row after the first changes one setting against the live row, so a failing check points to
// that setting.
TEST_F(AttenuationControl, OptionsReplayAndCouplingShapeTheControl)
{
    const struct
    {
        const char *name;
        bool replay;
        bool uhf;
        bool hints;
        QString tvRange;
    } rows[] = {
        {"live", false, false, true, "0;2"},       {"replay", true, false, true, "0;2"},
        {"uhf channel", false, true, true, "0;2"}, {"hints off", false, false, false, "0;2"},
        {"no tv range", false, false, true, "0"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        context = std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
            QStringList{"trastor_tests", Testing::UniqueName("attenuation")});
        publishChannel(QStringLiteral("0;3"), 2);
        // Published after publishChannel to replace the TV range "0;2" set there. The range "0" is
        // a single part and so gives no TV edit.
        publish({{device({"tv_channel", "min_max_gain_index"}), row.tvRange}});
        // Replay and UHF are set after the context has been replaced and before the control is
        // created, so they belong to this row and are in place when it is built.
        setReplay(row.replay);
        if (row.uhf)
            setUhf();
        const auto element =
            shown<PDChannelAttenuationControl>(AttenuationName, {{"show_hints", row.hints}});
        for (const char *name : {"btnFullAutorange", "btnSemiAutorange", "btnNoAutorange"})
            EXPECT_EQ(child<QToolButton>(*element, name)->isEnabled(), !row.replay) << name;
        NumericLineEdit *edit = editIn(*element, "horizontalLayoutGainSelection");
        ASSERT_TRUE(edit);
        // Index 2 is inside the range "0;3", so the upper end is not what disables the button;
        // only replay may do that.
        EXPECT_EQ(child<QToolButton>(*edit, "tbIncrease")->isEnabled(), !row.replay);
        EXPECT_TRUE(edit->getLineEdit()->isReadOnly());
        EXPECT_EQ(
            element->findChildren<CommonDRELM::LayoutElements::PDChannelFilterSelection *>().size(),
            row.uhf ? 0 : 1);
        EXPECT_EQ(child<QLabel>(*element, "lblFilterSelection")->isHidden(), row.uhf);
        EXPECT_EQ(child<QLabel>(*element, "lblPdInformation")->isHidden(), !row.hints);
        // The semicolon tells a pair from a single value. The TV information text needs both the
        // hints and a TV edit, while its container and the caption stay in place in every row
        // here.
        const bool tvEdit = row.tvRange.contains(';');
        EXPECT_EQ(editIn(*element, "horizontalLayoutTvGainSelection") != nullptr, tvEdit);
        EXPECT_EQ(child<QLabel>(*element, "lblTvInformation")->isHidden(), !(row.hints && tvEdit));
        EXPECT_FALSE(child<QLabel>(*element, "lblTvGainCaption")->isHidden())
            << "an external source shows the TV caption";
        EXPECT_FALSE(child<QWidget>(*element, "wTvInformation")->isHidden());
    }
}

class ChannelControl : public PdScreen
{
protected:
    // Path under which a layout entry of the application is stored. The navigation test publishes
    // one attribute here for each entry it wants the control to find.
    QString entries(const QString &entry) const
    {
        return modules({"layouts", "pd_app", "layout", "entries", "instances", entry});
    }
    QString currentEntry() const { return modules({"layouts", "pd_app", "current_entry"}); }
};

// Each row publishes a neutral state, shows the control and only then writes the row's values, so
// the texts must come from following the attributes. The TV channel gets the same values as the PD
// input.
TEST_F(ChannelControl, CalibrationTextsFollowStatusFactorAndReplay)
{
    const struct
    {
        bool replay;
        QString status;
        // The expected texts have three significant digits in general notation: 1.2345 becomes
        // 1.23 and 2.5 gets no padding zeros. 0.000123 stays in plain notation, while 1234.5 needs
        // more than three digits before the point and turns into 1.23e+03.
        double factor;
        QString button;
        // A running calibration is reported only live. In replay the same status reads as not
        // calibrated, and the button offers to show the calibration in every replay row.
        QString information;
    } rows[] = {
        {false, "", 0, "Perform PD Calibration", "Calibration status is unknown"},
        {false, "calibrated", 1.2345, "Show PD Calibration",
         "PD Channel is calibrated. Calibration factor is 1.23"},
        {false, "calibrated", 0.000123, "Show PD Calibration",
         "PD Channel is calibrated. Calibration factor is 0.000123"},
        {false, "calibrated", 1234.5, "Show PD Calibration",
         "PD Channel is calibrated. Calibration factor is 1.23e+03"},
        {false, "not calibrated", 1, "Perform PD Calibration", "PD Channel is NOT calibrated"},
        {false, "calibration running", 1, "Show PD Calibration",
         "Calibration of this PD Channel is currently running"},
        {true, "", 0, "Show PD Calibration", "PD Channel is NOT calibrated"},
        {true, "calibrated", 2.5, "Show PD Calibration",
         "PD Channel is calibrated. Calibration factor is 2.5"},
        {true, "not calibrated", 1, "Show PD Calibration", "PD Channel is NOT calibrated"},
        {true, "calibration running", 1, "Show PD Calibration", "PD Channel is NOT calibrated"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE((row.replay ? "replay " : "live ") + row.status.toStdString());
        context = std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
            QStringList{"trastor_tests", Testing::UniqueName("channel_control")});
        setReplay(row.replay);
        publish({{channel({"pd_calibration", "status"}), QStringLiteral("not calibrated")},
                 {channel({"pd_calibration", "calibration_factor"}), 0.0},
                 {device({"tv_channel", "calibration", "status"}), QString()},
                 {device({"tv_channel", "calibration", "calibration_factor"}), 0.0}});
        const auto element = shown<PDChannelControl>(QStringLiteral("PDChannelControl"));
        // Followed from the first show on, for the PD input and the TV channel alike.
        publish({{channel({"pd_calibration", "calibration_factor"}), row.factor},
                 {channel({"pd_calibration", "status"}), row.status},
                 {device({"tv_channel", "calibration", "calibration_factor"}), row.factor},
                 {device({"tv_channel", "calibration", "status"}), row.status}});
        // The TV texts differ from the PD texts only in these two letters, so they are derived
        // from a copy of the row. The replacement is case-sensitive and leaves words such as
        // "Perform" alone.
        QString tvInformation = row.information;
        tvInformation.replace(QStringLiteral("PD"), QStringLiteral("TV"));
        QString tvButton = row.button;
        tvButton.replace(QStringLiteral("PD"), QStringLiteral("TV"));
        EXPECT_TRUE(Testing::WaitUntil([&] {
            return child<QToolButton>(*element, "btnGoToCalibration")->text() == row.button &&
                   child<QLabel>(*element, "lblPdCalibrationInformation")->text() ==
                       row.information &&
                   child<QToolButton>(*element, "btnTvGoToCalibration")->text() == tvButton &&
                   child<QLabel>(*element, "lblTvCalibrationInformation")->text() == tvInformation;
        })) << child<QLabel>(*element, "lblPdCalibrationInformation")->text().toStdString();
    }
}

// The PD status is published as calibrated on purpose: with a UHF channel the PD button and label
// must stay hidden and the label must keep its initial text in spite of it.
TEST_F(ChannelControl, MeasurementTextFollowsTheDeviceAndUhfHidesThePdInput)
{
    setUhf();
    publish({{device({"active"}), false},
             {channel({"pd_calibration", "status"}), QStringLiteral("calibrated")},
             {device({"tv_channel", "synchronisation_source"}), QStringLiteral("extern")}});
    const auto element = shown<PDChannelControl>(QStringLiteral("PDChannelControl"));
    QLabel *measurement = child<QLabel>(*element, "lblMeasurementInformation");
    EXPECT_EQ(measurement->text(), "Measurement for this channel is currently disabled.");
    ASSERT_TRUE(TrastorTests::WriteAttribute(device({"active"}), true));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return measurement->text() == "Measurement for this channel is currently enabled.";
    }));

    EXPECT_TRUE(child<QToolButton>(*element, "btnGoToCalibration")->isHidden());
    EXPECT_TRUE(child<QLabel>(*element, "lblPdCalibrationInformation")->isHidden());
    EXPECT_EQ(child<QLabel>(*element, "lblPdCalibrationInformation")->text(), "PD")
        << "a UHF channel never shows a PD calibration";

    auto *margins = element->findChild<QGridLayout *>("gridLayoutMeasurement");
    const struct
    {
        const char *source;
        bool shown;
    } steps[] = {{"intern", false}, {"extern", true}};
    for (const auto &step : steps) {
        ASSERT_TRUE(TrastorTests::WriteAttribute(device({"tv_channel", "synchronisation_source"}),
                                                 QString::fromLatin1(step.source)));
        EXPECT_TRUE(Testing::WaitUntil([&] {
            // Hidden differs from shown exactly when the widget is in the wanted state. The
            // margins are part of the check because the layout must give up its 30 and 10 pixels
            // along with the TV widgets.
            return child<QLabel>(*element, "lblCalibrationIcon")->isHidden() != step.shown &&
                   child<QToolButton>(*element, "btnTvGoToCalibration")->isHidden() != step.shown &&
                   margins->contentsMargins().top() == (step.shown ? 30 : 0) &&
                   margins->contentsMargins().bottom() == (step.shown ? 10 : 0);
        })) << step.source;
    }
    screenshot(*element, QStringLiteral("pd-channel-control"));
}

// The control finds its target by searching the layout entries for the serial and the channel,
// here P1 and 1. It may navigate only if exactly one calibration entry fits.
TEST_F(ChannelControl, NavigatesToTheOneCalibrationEntryOfTheChannel)
{
    const struct
    {
        const char *name;
        // In the first row "P1#2" belongs to another channel and "Overview" is no calibration,
        // which leaves one match. In the second, the PD and the TV entry both end in "P1#1" and
        // are ambiguous. In the third, only another serial is there.
        QStringList entries;
        QString navigated;
        bool warned;
    } rows[] = {
        {"one match",
         {"PD Calibration_P1#1", "PD Calibration_P1#2", "Overview"},
         "PD Calibration_P1#1",
         false},
        {"two matches", {"PD Calibration_P1#1", "TV Calibration_P1#1"}, "", true},
        {"no match", {"PD Calibration_P2#1"}, "", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        context = std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
            QStringList{"trastor_tests", Testing::UniqueName("navigation")});
        for (const QString &entry : row.entries)
            publish({{entries(entry), entry}});
        publish({{currentEntry(), QStringLiteral("Overview")}});
        const auto element = shown<PDChannelControl>(QStringLiteral("PDChannelControl"));
        // Created after the control is shown and right before the click, so only messages from the
        // click onwards are counted.
        Testing::LogCapture capture;
        child<QToolButton>(*element, "btnTvGoToCalibration")->click();
        // Written with every update point: the write may complete after the click.
        const QVariant expected(row.navigated.isEmpty() ? QStringLiteral("Overview")
                                                        : row.navigated);
        EXPECT_TRUE(Testing::WaitUntil([&] {
            return TrastorTests::ReadAttribute(currentEntry()) == expected;
        })) << TrastorTests::ReadAttribute(currentEntry()).toString().toStdString();
        int warnings = 0;
        for (const auto &message : capture.messages()) {
            // The comparison yields a bool that adds 0 or 1, so this counts exact matches of the
            // whole message. The check below then also fails on a repeated warning.
            warnings += message.text ==
                        "PDChannelControl::on_btnGoToCalibration_clicked() more than one entry "
                        "for serial P1 and calibration are available, could not select the "
                        "correct entry";
        }
        EXPECT_EQ(warnings, row.warned ? 1 : 0);
    }
}

using ChannelOverview = PdScreen;

// The overview must hand its device and channel to the three elements it contains but keep its own
// options to itself. Switching the hints off on the overview makes a leaked option visible in the
// attenuation control.
TEST_F(ChannelOverview, ChildrenShareTheChannelButNotTheOverviewsOptions)
{
    publish({{device({"min_max_gain_index"}), QStringLiteral("0;3")},
             {device({"gain_levels"}), QStringLiteral("-6;0;6;12")},
             {channel({"attenuator_index"}), 2}});
    const auto overview = shown<CommonDRELM::LayoutElements::PDChannelOverview>(
        QStringLiteral("PDChannelOverview"), {{"show_hints", false}});
    const auto *attenuation = overview->findChild<PDChannelAttenuationControl *>();
    const auto *control = overview->findChild<PDChannelControl *>();
    const auto *values = overview->findChild<CommonDRELM::LayoutElements::PDDeviceScalarValues *>();
    ASSERT_TRUE(attenuation && control && values);
    // The list type is spelled out because the three pointers have different classes, from which
    // no common element type could be deduced. Each converts to the visitor base that provides the
    // identification.
    for (const CommonDRELM::Devices::CommonDrelmDeviceContextVisitor *visitor :
         std::initializer_list<const CommonDRELM::Devices::CommonDrelmDeviceContextVisitor *>{
             attenuation, control, values})
        EXPECT_EQ(visitor->getDeviceIdentification(), "P1");
    EXPECT_EQ(attenuation->getChannelIndex(), 1u);
    EXPECT_EQ(control->getChannelIndex(), 1u);
    EXPECT_EQ(values->getChannelIndex(), 1u);
    // The hidden state of the label is read only after the control has set up its interface, as it
    // could still change before that.
    EXPECT_TRUE(Testing::WaitUntil([&] { return attenuation->isUiInitialized(); }));
    EXPECT_FALSE(attenuation->findChild<QLabel *>("lblPdInformation")->isHidden())
        << "the overview's hint option does not reach its children";
    // QObject::property() returns an invalid QVariant for a property that was never set, so this
    // proves that the option is absent from the child and not merely overridden.
    EXPECT_EQ(attenuation->property("show_hints"), QVariant());
    auto *grid = overview->findChild<QGridLayout *>("gridLayoutWidgetContainer");
    // The scalar values stand in the top row. The attenuation control and the channel control
    // share the row below in columns of equal stretch.
    EXPECT_EQ(grid->itemAtPosition(1, 0)->widget(), attenuation);
    EXPECT_EQ(grid->itemAtPosition(1, 1)->widget(), control);
    EXPECT_EQ(grid->itemAtPosition(0, 0)->widget(), values);
    EXPECT_EQ(grid->columnStretch(0), grid->columnStretch(1));
    EXPECT_EQ(grid->rowStretch(1), 1);
    overview->resize(900, 520);
    screenshot(*overview, QStringLiteral("pd-channel-overview"));
}

// The buttons and edits of the widget that are shown but narrower than they need or not wholly
// inside the widget, by name.
QStringList PdChannelPageCutWidgets(QWidget &page)
{
    QStringList cut;
    // The page's rectangle in its own coordinates, starting at 0,0. The widgets are mapped into
    // the same system before they are compared.
    const QRect inside = page.rect();
    for (QWidget *widget : page.findChildren<QWidget *>()) {
        // isVisibleTo() leaves out widgets hidden themselves or through a parent below the page.
        // Unnamed widgets are skipped because the result reports by name.
        if (!widget->isVisibleTo(&page) || widget->objectName().isEmpty() ||
            !(qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLineEdit *>(widget) ||
              qobject_cast<QLabel *>(widget)))
            continue;
        // mapTo() adds up the offsets of all parents in between, since a widget's own position is
        // relative to its direct parent only. On a page 1000 wide, a button 60 wide placed at 950
        // would end at 1009 and be reported.
        const QRect placed(widget->mapTo(&page, QPoint()), widget->size());
        // Labels are exempt from the width check but must still lie inside the page like the rest.
        const bool narrow =
            !qobject_cast<QLabel *>(widget) && widget->width() < widget->minimumSizeHint().width();
        if (narrow || !inside.contains(placed))
            cut << widget->objectName();
    }
    return cut;
}

// The channel page of a replay in the main area beside the navigation of a 1280-pixel screen:
// the channel overview above the replay control, as the page's grid places them, need no more
// width than the area has, and none of their buttons, edits and texts is cut.
TEST_F(ChannelOverview, ChannelPageOfAReplayFitsBesideTheNavigationOfA1280PixelScreen)
{
    // Of the 1280 pixels this leaves 280 for the navigation.
    constexpr int mainAreaWidth = 1000;
    setReplay(true);
    // The external source and the valid TV range bring up the TV row as well, so the page is
    // measured with both gain rows in place.
    publish({{device({"min_max_gain_index"}), QStringLiteral("0;3")},
             {device({"gain_levels"}), QStringLiteral("-6;0;6;12")},
             {channel({"attenuator_index"}), 2},
             {channel({"autorange_mode"}), QStringLiteral("full")},
             {device({"tv_channel", "min_max_gain_index"}), QStringLiteral("0;2")},
             {device({"tv_channel", "attenuator_index"}), 1},
             {device({"tv_channel", "gain_levels"}), QStringLiteral("0;20;40")},
             {device({"tv_channel", "synchronisation_source"}), QStringLiteral("extern")},
             {channel({"pd_calibration", "status"}), QStringLiteral("not calibrated")},
             {device({"tv_channel", "calibration", "status"}), QStringLiteral("not calibrated")},
             {channel({"replay", "start_position"}), 0},
             {channel({"replay", "end_position"}), 3},
             {channel({"replay", "current_position"}), 1}});
    // Must be declared before the two elements. Adding them to the layout makes the page their
    // parent, while the unique pointers own them too. Locals are destroyed in reverse order, so
    // the elements go first and detach themselves from the page; the other way round they would be
    // deleted twice.
    QWidget page;
    auto *rows = new QVBoxLayout(&page);
    auto overview = std::make_unique<CommonDRELM::LayoutElements::PDChannelOverview>(
        context, orientation(QStringLiteral("PDChannelOverview")));
    auto control =
        std::make_unique<PDReplayControl>(context, orientation(QStringLiteral("PDReplayControl")));
    rows->addWidget(overview.get());
    rows->addWidget(control.get());
    page.resize(mainAreaWidth, 700);
    page.show();
    EXPECT_TRUE(Testing::WaitUntil([&] {
        // findChildren() searches recursively, so the elements nested in the overview have to be
        // initialized too, not just the two added here.
        const auto elements = page.findChildren<Shared::Layout::LayoutElementWidget *>();
        return std::all_of(elements.cbegin(), elements.cend(),
                           [](const auto *element) { return element->isUiInitialized(); });
    }));
    // Qt handles layout changes through posted events, and a changed size hint has to pass up
    // through nested layouts. Several rounds let the geometry settle before it is measured.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    EXPECT_LE(page.minimumSizeHint().width(), mainAreaWidth)
        << "overview " << overview->minimumSizeHint().width() << ", replay control "
        << control->minimumSizeHint().width();
    // A layout raises the minimum size of its top-level widget to what its contents need. A page
    // wider than the size set above would thus mean that the contents had pushed it open.
    EXPECT_EQ(page.width(), mainAreaWidth);
    // Comparing with an empty list instead of testing for emptiness makes a failure print the
    // names of the widgets that are cut.
    EXPECT_EQ(PdChannelPageCutWidgets(page), QStringList());
    screenshot(page, QStringLiteral("pd-channel-page-1280"));
}

} // namespace
} // namespace PdScreenTests
