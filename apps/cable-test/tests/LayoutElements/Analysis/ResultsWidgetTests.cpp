// The results panel of the selected shot on an opened test: the values and attenuation it shows,
// results that arrive after the selection, the values each measure mode shows.
#include "AnalysisLayoutTestSupport.h"

#include <LayoutElements/Analysis/DacAnalysisResultsWidget.h>

#include <CommonDRELM/Widgets/LabeledNumericLabel.h>

#include <Utilities/Widgets/NumericLabel.h>

#include <Testing/LogCapture.h>

#include <QLabel>
#include <QSignalSpy>

namespace AnalysisLayoutTests {
namespace {

using LayoutElements::Analysis::DacAnalysisResultsWidget;

// The order here is the order of the texts that values() returns, so a joined failure message
// starts with the charge maximum and ends with the capacitance.
const char *const ResultValueNames[] = {"wChargeMaximum", "wChargeNoise", "wVoltage", "wFrequency",
                                        "wCapacitance"};

// Holds one value for each label in ResultValueNames, none of them zero, so that noneEmpty() can
// be expected of a selected shot that has this result.
QVariantMap SomeResultValues()
{
    return {{"QMax", 1500.0},
            {"QNoiseLevel", 20.0},
            {"TargetVoltage", 12.0},
            {"Frequency", 210.0},
            {"Capacitance", 3.3e-7}};
}

// Reads the panel through the object names of its child labels and steers it through the instance
// value of the selected shot. Nothing here calls the widget directly, so a test first waits for a
// change, or processes events, and then reads the labels.
class ResultsWidgetTest : public AnalysisLayoutTest
{
protected:
    std::unique_ptr<DacAnalysisResultsWidget> shownWidget()
    {
        return shown<DacAnalysisResultsWidget>(QStringLiteral("DacAnalysisResultsWidget"),
                                               QSize(720, 90));
    }
    static QString attenuation(const QWidget &widget)
    {
        // The marker is not empty, so a missing label makes allEmpty() fail rather than pass for
        // an empty one.
        const auto *label = widget.findChild<QLabel *>(QStringLiteral("lblAttenuatorValue"));
        return label ? label->text() : QStringLiteral("<no label>");
    }
    // The texts of the five value labels, empty ones included.
    static QStringList values(const QWidget &widget)
    {
        QStringList texts;
        for (const char *objectName : ResultValueNames) {
            const auto *value = widget.findChild<CommonDRELM::Widgets::LabeledNumericLabel *>(
                QString::fromLatin1(objectName));
            texts << (value ? value->getValueLabel()->label()->text() : QStringLiteral("<none>"));
        }
        return texts;
    }
    // Covers six texts: the five values and the attenuation.
    static bool allEmpty(const QWidget &widget)
    {
        for (const QString &text : values(widget))
            if (!text.isEmpty())
                return false;
        return attenuation(widget).isEmpty();
    }
    // Not the negation of allEmpty(): on a panel that is filled only in part, both return false.
    static bool noneEmpty(const QWidget &widget)
    {
        for (const QString &text : values(widget))
            if (text.isEmpty())
                return false;
        return !attenuation(widget).isEmpty();
    }
    // Writes the selection where any view of the instance can read it. The panel follows through
    // its own update, so callers wait for the labels after this call.
    void select(const QString &shotUuid) { setInstanceValue({"selected_dac_shot_uuid"}, shotUuid); }
};

// The rows pin both ends of the gain table: gain 0 gives -66 dB and gain 15 gives +22 dB. Gains
// outside take the nearest end, so -3 reads as 0 and 40 reads as 15.
TEST_F(ResultsWidgetTest, ShowsTheAttenuationOfTheSelectedShotClampedToTheTable)
{
    const struct
    {
        // Serves as the uuid of the shot as well as the trace text of a failure, so it must be
        // unique among the rows.
        const char *shot;
        int gain;
        const char *text;
    } rows[] = {
        {"unattenuated", 11, "+0 dB"},     {"lowest", 0, "-66 dB"},
        {"highest", 15, "+22 dB"},         {"below the table", -3, "-66 dB"},
        {"above the table", 40, "+22 dB"},
    };
    QList<QPair<QString, ShotV1>> shots;
    for (const auto &row : rows)
        shots << qMakePair(QString::fromLatin1(row.shot), ShotWithGain(row.gain));
    open(QStringLiteral("dac_mode"), TestCable(1000.0), shots);
    for (const auto &row : rows)
        appendResult(QString::fromLatin1(row.shot), SomeResultValues());
    // Waits for the last appended result only and takes the four before it to have arrived by
    // then.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return analysis->hasResultForShot(QString::fromLatin1(rows[4].shot)); },
        cWaitMilliseconds));
    const auto widget = shownWidget();
    // All five shots have results at this point, so the empty panel comes from the missing
    // selection and not from missing data.
    EXPECT_TRUE(allEmpty(*widget)) << "nothing is selected";
    for (const auto &row : rows) {
        SCOPED_TRACE(row.shot);
        select(QString::fromLatin1(row.shot));
        // Neighbouring rows differ in their text (+0, -66, +22, -66, +22), so the wait cannot be
        // met by what the previous row left on the label. Keep that when adding or sorting rows.
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return attenuation(*widget) == QLatin1String(row.text); }, cWaitMilliseconds))
            << attenuation(*widget).toStdString();
        EXPECT_TRUE(noneEmpty(*widget)) << values(*widget).join('|').toStdString();
    }
    const auto *heading = widget->findChild<QLabel *>(QStringLiteral("labelValues"));
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->text(), QStringLiteral("Meaurement results"));
    screenshot(*widget, QStringLiteral("ResultsWidget"));
}

// The three gains give three different texts, which tell whose result is on the panel: "late"
// reads -66 dB, "ready" +22 dB and "stale" +0 dB.
TEST_F(ResultsWidgetTest, ResultOfThePendingShotFillsTheValuesAndStaleResultsChangeNothing)
{
    open(QStringLiteral("dac_mode"), TestCable(1000.0),
         {{"late", ShotWithGain(0)}, {"ready", ShotWithGain(15)}, {"stale", ShotWithGain(11)}});
    appendResult(QStringLiteral("ready"), SomeResultValues());
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return analysis->hasResultForShot("ready"); }, cWaitMilliseconds));
    const auto widget = shownWidget();

    // A shot without result: empty, filled when its result arrives.
    select(QStringLiteral("late"));
    // Created before the first late result, so it records that one too; the second half of the
    // test clears it before it waits for the stale one.
    QSignalSpy results(analysis.get(), &Analysis::DacAnalysisContext::resultAdded);
    appendResult(QStringLiteral("late"), SomeResultValues());
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return attenuation(*widget) == "-66 dB"; }, cWaitMilliseconds));
    EXPECT_TRUE(noneEmpty(*widget));

    // A shot without result, then one with: the late result of the first is ignored.
    select(QStringLiteral("stale"));
    // The empty panel proves that the selection of "stale" was taken up. Without this wait the
    // next selection could replace it before the panel had ever been waiting for that shot.
    ASSERT_TRUE(Testing::WaitUntil([&] { return allEmpty(*widget); }, cWaitMilliseconds));
    select(QStringLiteral("ready"));
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return attenuation(*widget) == "+22 dB"; }, cWaitMilliseconds));
    results.clear();
    appendResult(QStringLiteral("stale"), SomeResultValues());
    // The signal shows that the result did reach the analysis; otherwise the unchanged label below
    // would prove nothing.
    ASSERT_TRUE(results.wait(cWaitMilliseconds));
    // A change that must not happen cannot be waited for, so pending events are run once before
    // the label is read. A stale result let through would show +0 dB here.
    QCoreApplication::processEvents();
    EXPECT_EQ(attenuation(*widget), QStringLiteral("+22 dB"));
}

// Frequency and capacitance are switched separately: the leakage current mode hides the frequency
// alone, the VLF mode hides both. The voltage stays in all four modes.
TEST_F(ResultsWidgetTest, MeasureModeDecidesWhetherFrequencyAndCapacitanceShow)
{
    const struct
    {
        const char *mode;
        bool frequency;
        bool capacitance;
    } rows[] = {
        {"dac_mode", true, true},
        {"vlf_mode", false, false},
        {"leakage_current_mode", false, true},
        {"two_side_mode", true, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.mode);
        // A new name for each row gives each mode its own opened analysis within the one fixture.
        name = Testing::UniqueName(QStringLiteral("analysis"));
        open(QString::fromLatin1(row.mode), TestCable(1000.0));
        const auto widget = shownWidget();
        const auto *frequency = widget->findChild<QWidget *>(QStringLiteral("wFrequency"));
        const auto *capacitance = widget->findChild<QWidget *>(QStringLiteral("wCapacitance"));
        ASSERT_TRUE(frequency && capacitance);
        // isHidden() tells whether the widget itself was hidden, whatever the state of its
        // parents, which isVisible() would mix in.
        EXPECT_EQ(!frequency->isHidden(), row.frequency);
        EXPECT_EQ(!capacitance->isHidden(), row.capacitance);
        const auto *voltage = widget->findChild<QWidget *>(QStringLiteral("wVoltage"));
        EXPECT_TRUE(voltage && !voltage->isHidden());
    }
}

TEST_F(ResultsWidgetTest, CapacitanceOfATestSetWithoutItsOwnInductanceIsMarked)
{
    // A test set of a protocol without inductance query whose serial no calibration names: its
    // capacitance rests on the default of its series (30 to 40 kV: 1 H).
    open(QStringLiteral("dac_mode"), TestCable(1000.0),
         {{"reported", ShotOfTestSet(QStringLiteral("TS-REPORTED"), 4.4)},
          {"unknown", ShotOfTestSet(QStringLiteral("TS-UNKNOWN"), 0.0)}});
    for (const char *shot : {"reported", "unknown"})
        appendResult(QString::fromLatin1(shot), SomeResultValues());
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return analysis->hasResultForShot("reported") && analysis->hasResultForShot("unknown");
        },
        cWaitMilliseconds));
    const auto widget = shownWidget();
    const auto *warning = widget->findChild<QLabel *>(QStringLiteral("lblInductanceWarning"));
    ASSERT_TRUE(warning);

    // Starts after both results are in and the panel is shown, so the count below covers the
    // messages written while shots are being selected.
    Testing::LogCapture log;
    // The second visit checks that the warning comes back each time while the log line is written
    // once for the test set.
    for (int visit = 0; visit < 2; ++visit) {
        select(QStringLiteral("unknown"));
        ASSERT_TRUE(Testing::WaitUntil([&] { return !warning->isHidden(); }, cWaitMilliseconds));
        EXPECT_EQ(warning->text(), QStringLiteral("The inductance of test set TS-UNKNOWN is not "
                                                  "known: the capacitance is computed with the "
                                                  "default of 1 H."));
        select(QStringLiteral("reported"));
        ASSERT_TRUE(Testing::WaitUntil([&] { return warning->isHidden(); }, cWaitMilliseconds));
        EXPECT_TRUE(noneEmpty(*widget));
    }
    EXPECT_EQ(log.lines()
                  .filter(QStringLiteral("no inductance is known for serial=TS-UNKNOWN, "
                                         "the capacitance uses the default inductance=1"))
                  .size(),
              1)
        << log.lines().join('\n').toStdString();
    // The loop ends on the shot with a reported inductance, so the other one is selected again to
    // have the warning in the picture.
    select(QStringLiteral("unknown"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return !warning->isHidden(); }, cWaitMilliseconds));
    // The panel was shown 90 pixels high; the height now follows its size hint, which takes the
    // visible warning into account.
    widget->resize(widget->width(), widget->sizeHint().height());
    screenshot(*widget, QStringLiteral("ResultsWidgetDefaultInductance"));
}

TEST_F(ResultsWidgetTest, WithoutAnalysisContextStaysEmpty)
{
    open(QStringLiteral("dac_mode"), TestCable(1000.0), {{"shot", ShotWithGain(11)}});
    appendResult(QStringLiteral("shot"), SomeResultValues());
    select(QStringLiteral("shot"));
    // The result and the selection above belong to the opened analysis. The panel is created under
    // a name for which no test was opened, so it has no context to take them from.
    name = Testing::UniqueName(QStringLiteral("unknown"));
    const auto widget = shownWidget();
    select(QStringLiteral("shot"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(allEmpty(*widget));
}

} // namespace
} // namespace AnalysisLayoutTests
