// The shot list on an opened test whose shots are elements of the measurement file: rows of the
// selected core numbered in the whole test, the PD calibration tool tip, activation by check
// box and Space, the selection written to and read from the analysis.
#include "ShotViewTestSupport.h"

#include <LayoutElements/Analysis/Shots/DacShotList.h>

#include <CommonDRELM/Entries/Calibration/DacPdCalibrationV1.h>

#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

namespace AnalysisShotTests {
namespace {

using CommonDRELM::Entries::Calibration::DacPdCalibrationV1;
using LayoutElements::Analysis::DacShotList;

const QString ShotListId = QStringLiteral("DacShotList");

// The gain is the only value that varies. The others are the numbers the tool tip test expects
// word for word, such as the factor 1.25 and the level 100 pC, so changing one here means changing
// that text too.
DacPdCalibrationV1 CalibrationWithGain(const int gain)
{
    DacPdCalibrationV1 calibration;
    calibration.set(QStringLiteral("Gain"), gain);
    calibration.set(QStringLiteral("PdHardwareCorrection"), 1.25);
    calibration.set(QStringLiteral("SignalInputLevel"), QStringLiteral("100 pC"));
    calibration.set(QStringLiteral("PdCalibration"), 0.5);
    calibration.set(QStringLiteral("Saturation"), 12.5);
    calibration.set(QStringLiteral("AbsoluteMaximumValue"), 8191.0);
    return calibration;
}

// The core is L1 for each of these shots, so selecting L1 lists them all. An empty list gives a
// shot without any calibration.
ShotV1 ShotWithCalibrations(const QList<DacPdCalibrationV1> &calibrations)
{
    ShotV1 shot = ShotOfCore(QStringLiteral("L1"), 12.0);
    shot.set(QStringLiteral("PdCalibrations"), QVariant::fromValue(calibrations));
    return shot;
}

// Drives the list as a user does, by mouse and keyboard on its QListWidget, and compares what the
// rows show with what the analysis holds. The row helpers use list() without a null check and take
// row numbers that must exist, so tests assert the row count first.
class ShotListTest : public ShotViewTest
{
protected:
    std::unique_ptr<DacShotList> shownList()
    {
        return shown<DacShotList>(ShotListId, QSize(240, 320));
    }
    // The list shown with the rows of the core, once it holds the number of rows.
    std::unique_ptr<DacShotList> shownListOfCore(const QString &core, const int rows)
    {
        auto element = shownList();
        setInstanceValue({"cable_core_name"}, core);
        // A function with a return value cannot use ASSERT_TRUE, so a wrong count does not stop
        // the test here. Callers repeat the check with ASSERT_EQ before they touch a row.
        EXPECT_TRUE(
            Testing::WaitUntil([&] { return list(*element)->count() == rows; }, cWaitMilliseconds));
        return element;
    }
    static void clickRow(const QWidget &element, const int row, const bool checkBox,
                         const Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Item views take their mouse events on the viewport, and rowPoint() gives its points in
        // the coordinates of the viewport.
        QTest::mouseClick(list(element)->viewport(), Qt::LeftButton, modifiers,
                          rowPoint(element, row, checkBox));
    }
    static QListWidget *list(const QWidget &element)
    {
        return element.findChild<QListWidget *>(QStringLiteral("listShots"));
    }
    static QStringList rowTexts(const QWidget &element)
    {
        QStringList texts;
        for (int row = 0; row < list(element)->count(); ++row)
            texts << list(element)->item(row)->text();
        return texts;
    }
    // Gives "on" for a fully checked row and "off" for any other state.
    static QStringList checkedRows(const QWidget &element)
    {
        QStringList rows;
        for (int row = 0; row < list(element)->count(); ++row)
            rows << (list(element)->item(row)->checkState() == Qt::Checked ? "on" : "off");
        return rows;
    }
    static QString rowUuid(const QWidget &element, const int row)
    {
        // The role after Qt::UserRole carries the uuid of the row's shot, the same one that
        // openStored() returns for it.
        return list(element)->item(row)->data(Qt::UserRole + 1).toString();
    }
    // The rows' texts once they are as expected; what they are after the wait otherwise.
    static QStringList waitForRows(const QWidget &element, const QStringList &expected)
    {
        // The outcome of the wait is dropped on purpose: the caller compares the returned texts,
        // so a failure prints the rows that were really there.
        Testing::WaitUntil([&] { return rowTexts(element) == expected; }, cWaitMilliseconds);
        return rowTexts(element);
    }
    // The point of the row's check box, or of its text.
    static QPoint rowPoint(const QWidget &element, const int row, const bool checkBox)
    {
        QListWidget *shots = list(element);
        const QRect rect = shots->visualItemRect(shots->item(row));
        // Ten pixels inside the right edge lies on the row but away from the check indicator, so
        // the click selects without switching the shot.
        if (!checkBox)
            return QPoint(rect.right() - 10, rect.center().y());
        // The check box is painted by the style and is no widget of its own, so its place has to
        // be asked from the style. Without the HasCheckIndicator feature the option would describe
        // an item that has no box.
        QStyleOptionViewItem option;
        option.initFrom(shots);
        option.rect = rect;
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        return shots->style()
            ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, shots)
            .center();
    }
};

// Filtering by core must not renumber: the second and fourth shots stay #2 and #4 when L2 is
// selected, although they are then the first and second rows.
TEST_F(ShotListTest, RowsOfTheSelectedCoreCarryTheirNumberInTheWholeTest)
{
    const QStringList shots =
        openStored(QStringLiteral("dac_mode"), {ShotOfCore("L1", 10.0), ShotOfCore("L2", 12.0),
                                                ShotOfCore("L1", 14.0), ShotOfCore("L2", 16.0)});
    const auto element = shownList();
    const struct
    {
        // The empty core lists every shot and comes last, since the checks after the loop read its
        // four rows. L3 has no shots and must empty the list.
        const char *core;
        QStringList rows;
    } cases[] = {
        {"L2", {"#2 L2: 12.00 kV", "#4 L2: 16.00 kV"}},
        {"L1", {"#1 L1: 10.00 kV", "#3 L1: 14.00 kV"}},
        {"L3", {}},
        {"", {"#1 L1: 10.00 kV", "#2 L2: 12.00 kV", "#3 L1: 14.00 kV", "#4 L2: 16.00 kV"}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.core);
        setInstanceValue({"cable_core_name"}, QString::fromLatin1(row.core));
        // Each case expects other rows than the one before it, so rows left over from the previous
        // core cannot meet the wait.
        EXPECT_EQ(waitForRows(*element, row.rows), row.rows);
        if (QString::fromLatin1(row.core) == "L2")
            shotScreenshot(*element, QStringLiteral("ShotListOfCoreL2"));
    }
    ASSERT_EQ(list(*element)->count(), 4);
    // With all cores listed, the row order is the order in which the shots were stored.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(rowUuid(*element, row), shots.at(row));
    EXPECT_EQ(checkedRows(*element), (QStringList{"on", "on", "on", "on"}));
    const auto *label = element->findChild<QLabel *>(QStringLiteral("labelAvailableShots"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), QStringLiteral("Available Measurements"));
    shotScreenshot(*element, QStringLiteral("ShotList"));
}

// Each case becomes one shot. The gains cover the clamping at both ends of the table and the
// explicit plus sign for 0 dB; the lists of two calibrations show that the last one decides, so
// gains 0 and 15 give +22 dB.
TEST_F(ShotListTest, ToolTipSummarisesTheLastPdCalibration)
{
    const struct
    {
        const char *name;
        QList<DacPdCalibrationV1> calibrations;
        // Null means that no tool tip is expected at all.
        const char *attenuation;
    } cases[] = {
        {"gain 11 is 0 dB with a plus sign", {CalibrationWithGain(11)}, "+0 dB"},
        {"gain 12 is the first step above 0", {CalibrationWithGain(12)}, "+4 dB"},
        {"gain below the table", {CalibrationWithGain(-3)}, "-66 dB"},
        {"gain above the table", {CalibrationWithGain(40)}, "+22 dB"},
        {"the last calibration counts",
         {CalibrationWithGain(0), CalibrationWithGain(15)},
         "+22 dB"},
        {"no calibration", {}, nullptr},
        {"last calibration a default entry",
         {CalibrationWithGain(11), DacPdCalibrationV1()},
         nullptr},
    };
    // The shots are stored in the order of the cases and all belong to L1, so the row number is
    // also the index of the case.
    QList<ShotV1> shots;
    for (const auto &row : cases)
        shots << ShotWithCalibrations(row.calibrations);
    openStored(QStringLiteral("dac_mode"), shots);
    const auto element = shownList();
    setInstanceValue({"cable_core_name"}, QStringLiteral("L1"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return list(*element)->count() == int(std::size(cases)); },
                                   cWaitMilliseconds));
    for (int row = 0; row < int(std::size(cases)); ++row) {
        SCOPED_TRACE(cases[row].name);
        const QString toolTip = list(*element)->item(row)->toolTip();
        // Holds for a shot without calibrations and for one whose last calibration is a default
        // entry. The latter does not fall back to the earlier calibration with gain 11.
        if (!cases[row].attenuation) {
            EXPECT_TRUE(toolTip.isEmpty()) << toolTip.toStdString();
            continue;
        }
        // Only the attenuation is filled in; the rest of the text is fixed by
        // CalibrationWithGain().
        EXPECT_EQ(toolTip, QStringLiteral(
                               "PD calibration parameter:\r\nAttenuation: %1 (hardware correction "
                               "factor: 1.25)\r\nCalibration input: 100 pC\r\nCalibration "
                               "factor: 0.5\r\nCalibration staturation: 12.5 %\r\nAbsolute "
                               "maximum value: 8191")
                               .arg(QString::fromLatin1(cases[row].attenuation)));
    }
}

// Starting from a mixed state tells toggling apart from setting: on, off, on under the selection
// must turn into off, on, off, while the fourth row, not selected, stays on.
TEST_F(ShotListTest, SpaceTogglesTheActivationOfEverySelectedRow)
{
    const QStringList shots =
        openStored(QStringLiteral("dac_mode"), {ShotOfCore("L1", 1.0), ShotOfCore("L1", 2.0),
                                                ShotOfCore("L1", 3.0), ShotOfCore("L1", 4.0)});
    // Deactivated before the list exists, so the first check also shows that the boxes are filled
    // from the stored flags.
    setActive(shots.at(1), false);
    const auto element = shownListOfCore(QStringLiteral("L1"), 4);
    ASSERT_EQ(list(*element)->count(), 4);
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return checkedRows(*element) == QStringList{"on", "off", "on", "on"};
        },
        cWaitMilliseconds))
        << checkedRows(*element).join(' ').toStdString();

    QListWidget *rows = list(*element);
    rows->setFocus();
    // A plain click on the first row sets the anchor, and the Shift click on the third extends the
    // selection over rows 0 to 2. Both hit the text, as a click on the box would switch a shot.
    clickRow(*element, 0, false);
    clickRow(*element, 2, false, Qt::ShiftModifier);
    // The list's own selection comes back from the analysis and leaves the three rows selected.
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return selectedShot() == shots.at(2); }, cWaitMilliseconds));
    // Lets a late answer from the analysis arrive before the selection is counted; one that cut
    // the selection to a single row would show up in the next line.
    QCoreApplication::processEvents();
    ASSERT_EQ(rows->selectedItems().size(), 3);
    QTest::keyClick(rows, Qt::Key_Space);
    // Reads the flags from the analysis rather than from the check boxes, so the keystroke is
    // followed through to the stored shots.
    const auto activations = [&] {
        QStringList states;
        for (const QString &shot : shots)
            states << (isActive(shot) ? "on" : "off");
        return states;
    };
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return activations() == QStringList{"off", "on", "off", "on"};
        },
        cWaitMilliseconds))
        << activations().join(' ').toStdString();
    EXPECT_EQ(checkedRows(*element), (QStringList{"off", "on", "off", "on"}));
    EXPECT_EQ(rows->selectedItems().size(), 3) << "Space does not change the selection";

    // The second Space brings back the starting pattern, which works only if the three rows are
    // still selected and each is inverted by itself.
    QTest::keyClick(rows, Qt::Key_Space);
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return activations() == QStringList{"on", "off", "on", "on"};
        },
        cWaitMilliseconds))
        << activations().join(' ').toStdString();
    shotScreenshot(*element, QStringLiteral("ShotListActivations"));
}

// The two click areas of a row must stay independent: the text changes the selection and leaves
// the flag, the box changes the flag of its own shot and leaves that of the other.
TEST_F(ShotListTest, CheckBoxSwitchesTheShotAndTheTextSelectsIt)
{
    const QStringList shots =
        openStored(QStringLiteral("dac_mode"), {ShotOfCore("L1", 1.0), ShotOfCore("L1", 2.0)});
    const auto element = shownListOfCore(QStringLiteral("L1"), 2);
    ASSERT_EQ(list(*element)->count(), 2);
    QListWidget *rows = list(*element);

    clickRow(*element, 1, false);
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return selectedShot() == shots.at(1); }, cWaitMilliseconds));
    EXPECT_TRUE(isActive(shots.at(1))) << "a click on the text leaves the activation";
    EXPECT_EQ(rows->item(1)->checkState(), Qt::Checked);

    clickRow(*element, 0, true);
    // The box is expected to change at once with the click, whereas the flag in the analysis may
    // follow later and is waited for.
    EXPECT_EQ(rows->item(0)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(Testing::WaitUntil([&] { return !isActive(shots.at(0)); }, cWaitMilliseconds));
    EXPECT_TRUE(isActive(shots.at(1)));
}

// Guards against a loop between the list and the analysis: a change taken over from the analysis
// must not be written back as if the user had made it.
TEST_F(ShotListTest, ChangesFromElsewhereShowWithoutBeingSentBack)
{
    const QStringList shots =
        openStored(QStringLiteral("dac_mode"),
                   {ShotOfCore("L1", 1.0), ShotOfCore("L1", 2.0), ShotOfCore("L1", 3.0)});
    const auto element = shownListOfCore(QStringLiteral("L1"), 3);
    ASSERT_EQ(list(*element)->count(), 3);
    QListWidget *rows = list(*element);

    // Focus may make a row current, which is a selection of the list's own: settled first.
    element->activateWindow();
    rows->setFocus();
    ASSERT_TRUE(Testing::WaitUntil([&] { return rows->hasFocus(); }, cWaitMilliseconds));
    QCoreApplication::processEvents();
    // May be null when focus made no row current. It is only compared as a pointer later, so
    // either case works.
    QListWidgetItem *current = rows->currentItem();

    // Another view selects a shot: its row alone is selected, the current row stays.
    setInstanceValue({"selected_dac_shot_uuid"}, shots.at(2));
    ASSERT_TRUE(Testing::WaitUntil([&] { return rows->item(2)->isSelected(); }, cWaitMilliseconds));
    EXPECT_EQ(rows->selectedItems().size(), 1);
    // The selection from outside marks row 2 without moving the keyboard position of this list.
    EXPECT_EQ(rows->currentItem(), current);

    // Another view deactivates a shot: the check box follows, the flag stays as written.
    QSignalSpy updated(analysis.get(), &Analysis::DacAnalysisContext::shotUpdated);
    // This write accounts for one shotUpdated signal. If the list answered the changed check box
    // with a write of its own, the spy would hold more than one.
    setActive(shots.at(0), false);
    ASSERT_TRUE(Testing::WaitUntil([&] { return rows->item(0)->checkState() == Qt::Unchecked; },
                                   cWaitMilliseconds));
    // Gives such an answer the chance to arrive before the signals are counted.
    QCoreApplication::processEvents();
    EXPECT_FALSE(isActive(shots.at(0)));
    EXPECT_EQ(updated.size(), 1) << "the list sends no activation of its own";
    EXPECT_EQ(selectedShot(), shots.at(2));
}

TEST_F(ShotListTest, RebuildClearsTheSelectedShot)
{
    const struct
    {
        // The text is the trace message and also picks the action below: the row containing "core"
        // changes the core, any other adds a shot.
        const char *trigger;
    } cases[] = {{"the cable core changes"}, {"a shot is added"}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.trigger);
        name = Testing::UniqueName(QStringLiteral("analysis"));
        // One shot for each core, so the list starts with a single row on L1 and has more to show
        // after either trigger.
        const QStringList shots =
            openStored(QStringLiteral("dac_mode"), {ShotOfCore("L1", 1.0), ShotOfCore("L2", 2.0)});
        const auto element = shownListOfCore(QStringLiteral("L1"), 1);
        ASSERT_EQ(list(*element)->count(), 1);
        QListWidget *rows = list(*element);
        clickRow(*element, 0, false);
        ASSERT_TRUE(
            Testing::WaitUntil([&] { return selectedShot() == shots.at(0); }, cWaitMilliseconds));

        // An empty core widens the list to both shots; the other branch appends a third shot,
        // which belongs to the listed L1.
        if (QString::fromLatin1(row.trigger).contains("core"))
            setInstanceValue({"cable_core_name"}, QString());
        else
            Analysis::utils::appendEntryElement(storage, ShotOfCore("L1", 3.0));
        EXPECT_TRUE(
            Testing::WaitUntil([&] { return selectedShot().isEmpty(); }, cWaitMilliseconds));
        QCoreApplication::processEvents();
        // Selection and current row are checked on the widget too, since a row left current could
        // become the selection again.
        EXPECT_TRUE(rows->selectedItems().isEmpty());
        EXPECT_EQ(rows->currentItem(), nullptr);
        // The list still has rows, so the selection was cleared by the rebuild and not because
        // there was nothing left to select.
        EXPECT_GE(rows->count(), 1);
    }
}

TEST_F(ShotListTest, WithoutAnalysisContextListsNothing)
{
    openStored(QStringLiteral("dac_mode"), {ShotOfCore("L1", 1.0)});
    const QString opened = name;
    // No analysis was opened under this name. The core and the shot set below would otherwise be
    // enough to fill the list.
    name = Testing::UniqueName(QStringLiteral("unknown"));
    const auto element = shownList();
    setInstanceValue({"cable_core_name"}, QStringLiteral("L1"));
    setInstanceValue({"selected_dac_shot_uuid"}, QStringLiteral("anything"));
    QCoreApplication::processEvents();
    EXPECT_EQ(list(*element)->count(), 0);
    // Back to the opened analysis, whose selection must not have been touched by the values
    // written under the other name.
    name = opened;
    EXPECT_TRUE(selectedShot().isEmpty());
}

} // namespace
} // namespace AnalysisShotTests
