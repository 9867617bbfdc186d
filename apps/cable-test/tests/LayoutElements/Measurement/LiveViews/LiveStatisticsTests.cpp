// The live statistics of the device's newest shot result: rows per measure mode of the current
// test, "No results available!" for no result, a test current before the element was made and
// the word below a capacitance that rests on a default inductance.
#include "LiveViewTestSupport.h"

#include <LayoutElements/Measurement/DacLiveTestStatisticsWidget.h>

#include <CommonDRELM/Entries/Test/ResultValueNames.h>

#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>

namespace LiveViewTests {
namespace {

using LayoutElements::Measurement::DacLiveTestStatisticsWidget;

// The helpers find rows, pages and labels by object name and dereference element without a check,
// so a test must assign element before it calls any of them.
class LiveStatisticsTest : public LiveViewCase
{
protected:
    // Object names of the rows in their layout's order.
    QStringList rowNames() const
    {
        QStringList names;
        // A missing layout gives an empty list, and layout items that hold no widget are skipped.
        // The prefix is cut by its length without being compared: "statistics_QMax" loses 11
        // characters and becomes "QMax".
        const auto *layout =
            element->findChild<QLayout *>(QStringLiteral("verticalLayoutStatistics"));
        for (int index = 0; layout && index < layout->count(); ++index)
            if (const QWidget *row = layout->itemAt(index)->widget())
                names << row->objectName().mid(QStringLiteral("statistics_").size());
        return names;
    }
    QString page() const
    {
        return element->findChild<QStackedWidget *>(QStringLiteral("swData"))
            ->currentWidget()
            ->objectName();
    }
    QString value(const QString &row) const
    {
        // A missing row gives a null string and not "n/a", so a comparison with "n/a" also proves
        // that the row exists.
        const auto *widget = element->findChild<QWidget *>(QStringLiteral("statistics_") + row);
        return widget ? widget->findChild<QLabel *>(QStringLiteral("lblPropertyValue"))->text()
                      : QString();
    }

    // The element made for a test that is current already: it takes the test when it is made,
    // so no later switch to the test wipes a result that came before the switch.
    void showForATestOfMode(const QString &mode)
    {
        beginTestOfMode(mode);
        element =
            shownFor<DacLiveTestStatisticsWidget>(QStringLiteral("DacLiveTestStatisticsWidget"));
        // The expected count comes from the widget's own list for the mode. This catches rows that
        // did not reach the layout, while the names and their order are checked against literals
        // in the tests. There is no wait, because the rows have to be there once shownFor has
        // returned.
        const int rows = DacLiveTestStatisticsWidget::LiveStatisticsValues(
                             CommonDRELM::DAC::utils::ConvertStringToDacDeviceMode(mode))
                             .size();
        EXPECT_EQ(rowNames().size(), rows);
    }

    // Assigning a new element deletes the previous one together with its rows and labels, so
    // pointers looked up in it must be fetched again.
    std::unique_ptr<DacLiveTestStatisticsWidget> element;
};

// The order counts: rowNames() follows the layout and the lists are compared position by position.
const QStringList cSevenRows{"QMax",          "TargetVoltage", "Frequency",  "Capacitance",
                             "DampingFactor", "TanDeltaCable", "QNoiseLevel"};

TEST_F(LiveStatisticsTest, RowsFollowTheMeasureModeOfTheCurrentTest)
{
    // Both identifiers are paired with vlf_mode and expect the same three rows: the mode decides
    // the rows, not the identifier. The last two modes expect no rows at all.
    const struct
    {
        const char *id;
        const char *mode;
        QStringList rows;
    } cases[] = {
        {"DacLiveTestStatisticsWidget", "dac_mode", cSevenRows},
        {"DacLiveTestStatisticsWidget", "dac_extC_mode", cSevenRows},
        {"DacLiveTestStatisticsWidget", "two_side_mode", cSevenRows},
        {"VlfLiveTestStatisticsWidget", "vlf_mode", {"QMax", "TargetVoltage", "QNoiseLevel"}},
        {"DacLiveTestStatisticsWidget", "vlf_mode", {"QMax", "TargetVoltage", "QNoiseLevel"}},
        {"DacLiveTestStatisticsWidget", "leakage_current_mode", {}},
        {"DacLiveTestStatisticsWidget", "no_such_mode", {}},
    };
    for (const auto &row : cases) {
        const std::string what = std::string(row.id) + " " + row.mode;
        // Here the element comes before the test, so the rows must follow a switch. From the
        // second pass on, the previous pass's test is still current at this point: the
        // leakage_current_mode element is made while a vlf_mode test is current, and must end with
        // no rows after the switch.
        element = shownFor<DacLiveTestStatisticsWidget>(QString::fromLatin1(row.id));
        beginTestOfMode(QString::fromLatin1(row.mode));
        EXPECT_TRUE(Testing::WaitUntil([&] { return rowNames() == row.rows; })) << what;
        // Repeats the awaited condition so that a failure prints both lists, which the wait alone
        // cannot do.
        EXPECT_EQ(rowNames(), row.rows) << what;
        // No result is delivered in this test, so the rows exist with "n/a" while the page for
        // missing data stays in front.
        EXPECT_EQ(page(), QStringLiteral("pageInvalidData")) << what;
        for (const QString &name : row.rows) {
            const QFont font = element->findChild<QWidget *>("statistics_" + name)->font();
            // These two rows are set apart by a bold 10 point font. For the others only the
            // missing bold is checked, not their size.
            const bool large =
                name == QLatin1String("QMax") || name == QLatin1String("TargetVoltage");
            EXPECT_EQ(font.bold(), large) << what << " " << name.toStdString();
            if (large) {
                EXPECT_EQ(font.pointSize(), 10) << what << " " << name.toStdString();
            }
            EXPECT_EQ(value(name), QStringLiteral("n/a")) << what;
        }
    }
}

TEST_F(LiveStatisticsTest, ShowsTheNewestResultAndNoResultsForADefaultOne)
{
    element = shownFor<DacLiveTestStatisticsWidget>(QStringLiteral("DacLiveTestStatisticsWidget"));
    const QString test = beginTestOfMode(QStringLiteral("dac_mode"));
    // Fatal on failure, because the row pointers collected below are only meaningful once the
    // final rows stand.
    ASSERT_TRUE(Testing::WaitUntil([&] { return rowNames() == cSevenRows; }));
    EXPECT_EQ(element->findChild<QLabel *>(QStringLiteral("lblInvalidData"))->text(),
              QStringLiteral("No results available!"));
    // Keeps the widget pointers and not the names: comparing them later shows that the very same
    // rows survived, where rebuilt rows with equal names would fail.
    const QList<QWidget *> rowsBefore =
        element->findChildren<QWidget *>(QRegularExpression("^statistics_"));

    // Never delivered; it only formats the expected texts through resultValueText, so the test
    // does not fix number format or unit. The later check against "n/a" rules out that both sides
    // merely agree on a missing value.
    DacResultV1 expected;
    expected.set(QStringLiteral("QMax"), 2.5e-10);
    expected.set(QStringLiteral("Frequency"), 120.0);
    deliverShot(40.0, {100, 300}, {{"QMax", 2.5e-10}, {"Frequency", 120.0}});
    ASSERT_TRUE(Testing::WaitUntil([&] { return page() == QLatin1String("pageData"); }));
    EXPECT_EQ(value(QStringLiteral("QMax")),
              expected.resultValueText(context, CommonDRELM::Entries::Test::ResultValues::QMax));
    EXPECT_EQ(
        value(QStringLiteral("Frequency")),
        expected.resultValueText(context, CommonDRELM::Entries::Test::ResultValues::Frequency));
    EXPECT_NE(value(QStringLiteral("QMax")), QStringLiteral("n/a"));

    // The same test again, and an empty uuid, keep the rows.
    write(device({"catalog", "test", "current"}), test);
    write(device({"catalog", "test", "current"}), QString());
    // Nothing is expected to change, so there is no condition to wait for. Pending events are run
    // first, to give an unwanted rebuild the chance to happen before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(element->findChildren<QWidget *>(QRegularExpression("^statistics_")), rowsBefore);
    EXPECT_EQ(page(), QStringLiteral("pageData"));

    // A default result has neither values nor a shot reference. As the newest element it must
    // replace the one shown before, so the page switches back and the old QMax text has to go as
    // well.
    ASSERT_FALSE(
        AppendLiveElement(results, QVariant::fromValue(std::make_shared<DacResultV1>())).isEmpty());
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return page() == QLatin1String("pageInvalidData") && value("QMax") == QLatin1String("n/a");
    }));
    livePicture(*element, QStringLiteral("live_statistics_no_results"));
}

// A test set of a protocol without inductance query whose serial no calibration names: the
// capacitance rests on the default of its series (30 to 40 kV: 1 H) and the card says so.
TEST_F(LiveStatisticsTest, CapacitanceOfATestSetWithoutItsOwnInductanceIsMarked)
{
    // Takes only the Device value from a helper shot; deliverShot then puts it on the synthetic
    // shot that the result refers to.
    const auto deviceOf = [](const QString &serial, const double inductance) {
        return AnalysisLayoutTests::ShotOfTestSet(serial, inductance).get(QStringLiteral("Device"));
    };
    const QString unknownText =
        QStringLiteral("The inductance of test set TS-UNKNOWN is not known: "
                       "the capacitance is computed with the default of "
                       "1 H.");
    // With 0.0 for TS-UNKNOWN the default of 1 H is used and named in the text. TS-REPORTED brings
    // its own 4.4, so the same mode stays without a warning.
    const struct
    {
        const char *mode;
        QVariant device;
        QString warning;
    } cases[] = {
        {"dac_mode", deviceOf(QStringLiteral("TS-UNKNOWN"), 0.0), unknownText},
        {"dac_mode", deviceOf(QStringLiteral("TS-REPORTED"), 4.4), QString()},
        // No capacitance row, no word about it.
        {"vlf_mode", deviceOf(QStringLiteral("TS-UNKNOWN"), 0.0), QString()},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.mode);
        showForATestOfMode(QString::fromLatin1(row.mode));
        // Looked up in each pass, since the label belongs to the element that showForATestOfMode
        // has just replaced.
        const auto *warning = element->findChild<QLabel *>(QStringLiteral("lblInductanceWarning"));
        ASSERT_TRUE(warning);
        // Capacitance is delivered for vlf_mode too, so the absent warning there is due to the
        // absent row and not to an absent value.
        deliverShot(40.0, {100, 300}, {{"QMax", 2.5e-10}, {"Capacitance", 1.2e-6}}, row.device);
        ASSERT_TRUE(Testing::WaitUntil([&] { return page() == QLatin1String("pageData"); }));
        // isHidden() reports the label's own state. isVisible() would also be false when merely a
        // parent is hidden, and could not tell the two apart.
        EXPECT_EQ(warning->isHidden(), row.warning.isEmpty());
        EXPECT_EQ(warning->text(), row.warning);
        if (!row.warning.isEmpty()) {
            livePicture(*element, QStringLiteral("live_statistics_default_inductance"));
            // A result without values hides it with the rows.
            ASSERT_FALSE(
                AppendLiveElement(results, QVariant::fromValue(std::make_shared<DacResultV1>()))
                    .isEmpty());
            EXPECT_TRUE(Testing::WaitUntil([&] { return warning->isHidden(); }));
        }
    }
}

// The shot's element is written only after its result has arrived, as when the shot's storing
// lags behind the live result: the mark follows once the shot can be read.
TEST_F(LiveStatisticsTest, AShotWrittenAfterItsResultStillMarksTheCapacitance)
{
    showForATestOfMode(QStringLiteral("dac_mode"));
    const auto *warning = element->findChild<QLabel *>(QStringLiteral("lblInductanceWarning"));
    ASSERT_TRUE(warning);
    // A null entry reserves the element and its uuid while there is no shot to read from it yet.
    const QString shotUuid =
        AppendLiveElement(shots, QVariant::fromValue(CommonDRELM::DataEntryPtr()));
    ASSERT_FALSE(shotUuid.isEmpty());
    // deliverResult is used directly because deliverShot would store a complete shot first. The
    // result's ShotDataRef names the element that is still empty.
    deliverResult(shotUuid, {100, 300}, {{"QMax", 2.5e-10}, {"Capacitance", 1.2e-6}});
    ASSERT_TRUE(Testing::WaitUntil([&] { return page() == QLatin1String("pageData"); }));
    // Only meaningful after the wait for pageData: before the result is shown, the label could be
    // hidden simply because nothing has been processed.
    EXPECT_TRUE(warning->isHidden());

    // The existing element is filled in place, since an appended one would get another uuid and
    // the result's reference would not lead to it.
    const auto shotElement = shots->getQueryInterface()->getDataElementByUuid(shotUuid);
    ASSERT_TRUE(shotElement);
    const auto shot =
        syntheticShot(40.0, AnalysisLayoutTests::ShotOfTestSet(QStringLiteral("TS-LATE"), 0.0)
                                .get(QStringLiteral("Device")));
    // The shot is wrapped as DataEntryPtr because a QVariant keeps the static type it is given,
    // and shots are stored under that type elsewhere in these tests.
    ASSERT_TRUE(shotElement->getManipulationInterface()->updateElement(
        Bramlet::AppData::parsed, QVariant::fromValue(CommonDRELM::DataEntryPtr(shot)),
        quint64(QDateTime::currentMSecsSinceEpoch()), true, Bramlet::Notification::PostUpdate));
    EXPECT_TRUE(Testing::WaitUntil([&] { return !warning->isHidden(); }));
    EXPECT_TRUE(warning->text().startsWith(
        QStringLiteral("The inductance of test set TS-LATE is not known")))
        << warning->text().toStdString();
    // The late shot adds the mark without taking the values off the screen.
    EXPECT_EQ(page(), QStringLiteral("pageData"));
}

TEST_F(LiveStatisticsTest, ATestCurrentBeforeTheElementWasMadeGetsItsRows)
{
    // The test is made current first and no switch follows, so the rows can only come from what
    // the element reads while it is being made. The checks below therefore do not wait.
    beginTestOfMode(QStringLiteral("vlf_mode"));
    element = shownFor<DacLiveTestStatisticsWidget>(QStringLiteral("VlfLiveTestStatisticsWidget"));
    EXPECT_EQ(rowNames(), (QStringList{"QMax", "TargetVoltage", "QNoiseLevel"}));
    EXPECT_EQ(page(), QStringLiteral("pageInvalidData"));
}

} // namespace
} // namespace LiveViewTests
