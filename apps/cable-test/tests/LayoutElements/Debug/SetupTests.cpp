// The measurement-setup element on a test set connected through the device protocol module:
// what the operator sets becomes the request context, the hardware's answer the limits, and the
// answer of "set_measurement_parameter" the status icon.
#include "DebugSetupSupport.h"

#include <LayoutElements/Debug/Setup.h>

#include <Utilities/Widgets/NumericLineEdit.h>

#include <Testing/LogCapture.h>

#include <CommonDRELM/Protocols/ProtocolMessageResponse.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

namespace PellwickDebugSetupTests {
namespace {

// Not "Setup": a test body would find gtest's misspelling trap of SetUp first.
using MeasurementSetup = LayoutElements::Debug::Setup;
using Utilities::Widgets::NumericLineEdit;

// Compares the pictures pixel by pixel, as the label does not tell which resource its pixmap came
// from. A label without a pixmap counts as not showing the icon; without that check it would match
// an icon path that fails to load, since two null images are equal.
bool SetupShowsIcon(const QWidget &element, const QString &icon)
{
    const QPixmap shown =
        Child<QLabel>(element, QStringLiteral("lblStatus"))->pixmap(Qt::ReturnByValue);
    return !shown.isNull() && shown.toImage() == QPixmap(icon).toImage();
}

// Types the text into the edit and commits it as the operator does, with Return.
void Commit(const QWidget &element, const char *edit, const QString &text)
{
    // The named widget is a container; the text goes into the line edit inside it, so the lookup
    // takes two steps.
    auto *line = Child<QLineEdit>(*Child<NumericLineEdit>(element, QLatin1String(edit)),
                                  QStringLiteral("edtCount"));
    // With everything selected, the first key replaces the old text instead of adding to it.
    line->selectAll();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
}

// Polls the request context until the attribute equals the value. A timeout is reported here as a
// non-fatal failure with the value last read, so callers may ignore the result; those whose next
// steps depend on it wrap the call in ASSERT_TRUE.
bool RequestBecomes(const ConnectedDevice &device, const char *attribute, const QVariant &value)
{
    const QString path = device.path({"request", QLatin1String(attribute)});
    const bool reached = Testing::WaitUntil([&] { return Read(path) == value; }, cDebugWaitMs);
    EXPECT_TRUE(reached) << attribute << ": " << Read(path).toString().toStdString();
    return reached;
}

TEST(SetupElement, HardwareAnswersSetTheLimitsAndSampleTimesTakeTheirPrefix)
{
    LoadConversions();
    const auto device = ConnectedDevice::Connect();
    ASSERT_TRUE(device);
    const auto element = ShownElement<MeasurementSetup>("Setup", device->serial, QSize(640, 120));
    const QString path = MessagePath(*device, QStringLiteral("get_hardware_parameter"));
    auto *gain = Child<QSpinBox>(*element, QStringLiteral("sbGain"));
    // The set reports gain indexes 0 to 3 on connection.
    EXPECT_EQ(gain->maximum(), 3);

    // The operator's gain goes to the request; a range that excludes it clamps and writes it.
    ASSERT_TRUE(
        StoreResponse(path, {{"status", "success"},
                             {"gain_index_range", QJsonObject{{"minimum_gain_index", 1},
                                                              {"maximum_gain_index", 16}}}}));
    // The wait has to come before setValue: a spin box clamps to its current range, so with the
    // maximum still at 3 the 12 would be stored as 3.
    ASSERT_TRUE(Testing::WaitUntil([&] { return gain->maximum() == 16; }, cDebugWaitMs));
    gain->setValue(12);
    // The request must hold 12 before the loop, so that the 3 expected after it can only come from
    // clamping.
    ASSERT_TRUE(RequestBecomes(*device, "attenuator_index", 12));

    const QString micro(QChar(0x00B5));
    // The maximum gain falls by one per row, so each wait ends on its own answer and not on an
    // earlier one. The last two rows expect the limit of the third: prefix "k" and the fractional
    // 2.5 both leave 4 s in force.
    const struct
    {
        int maximumGain; // marks the answer as handled
        QJsonValue sampleTime;
        QString clampedTime; // what "9 s" becomes
    } rows[] = {{7, QJsonObject{{"value", 400}, {"si_prefix", micro}}, "400.0 " + micro + "s"},
                {6, QJsonObject{{"value", 400}, {"si_prefix", "m"}}, "400.0 ms"},
                {5, QJsonObject{{"value", 4}, {"si_prefix", ""}}, "4.0 s"},
                // An unknown prefix keeps the limit and is logged.
                {4, QJsonObject{{"value", 2}, {"si_prefix", "k"}}, "4.0 s"},
                {3, QJsonObject{{"value", 2.5}, {"si_prefix", "m"}}, "4.0 s"}};
    // Started before the rows, so the count after the loop covers all five answers.
    Testing::LogCapture capture;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.maximumGain);
        ASSERT_TRUE(StoreResponse(
            path, {{"status", "success"},
                   {"gain_index_range", QJsonObject{{"minimum_gain_index", 0},
                                                    {"maximum_gain_index", row.maximumGain}}},
                   {"maximum_sample_time", row.sampleTime}}));
        ASSERT_TRUE(
            Testing::WaitUntil([&] { return gain->maximum() == row.maximumGain; }, cDebugWaitMs));
        EXPECT_EQ(gain->minimum(), 0);
        // 0.1 ms lies below every limit in the table and is written as 100.0 µs. It also moves the
        // request off the previous result: three rows in turn expect "4.0 s", and without this
        // step the check after "9 s" could pass on the value left by the row before.
        Commit(*element, "wSampleTime", QStringLiteral("0.1 ms"));
        RequestBecomes(*device, "sample_time", "100.0 " + micro + "s");
        // 9 s lies above every limit, so what is written is the limit itself, in the prefix the
        // hardware used: 400 with "m" gives "400.0 ms".
        Commit(*element, "wSampleTime", QStringLiteral("9 s"));
        RequestBecomes(*device, "sample_time", row.clampedTime);
    }
    // The operator's 12 was pushed down by the shrinking ranges to the last maximum, 3, and the
    // clamped value was written to the request as well.
    EXPECT_EQ(gain->value(), 3);
    RequestBecomes(*device, "attenuator_index", 3);
    // One line for five answers: the unknown prefix is logged, while the fractional value is
    // passed over without a line from this method.
    EXPECT_TRUE(capture.lines().filter(QStringLiteral("Setup::onHardwareParameter()")).size() == 1)
        << capture.lines().join('\n').toStdString();

    // A range that is no range and an answer that is no success change nothing.
    ASSERT_TRUE(StoreResponse(
        path,
        {{"status", "success"},
         {"gain_index_range", QJsonObject{{"minimum_gain_index", 3}, {"maximum_gain_index", 2}}}}));
    // Range and sample time are well formed here, so the status alone has to keep them out. Had
    // they been taken, the 9 s below would be cut to 1 µs.
    ASSERT_TRUE(StoreResponse(
        path,
        {{"status", "busy"},
         {"gain_index_range", QJsonObject{{"minimum_gain_index", 0}, {"maximum_gain_index", 9}}},
         {"maximum_sample_time", QJsonObject{{"value", 1}, {"si_prefix", micro}}}}));
    // Maximum 8 occurs in none of the answers before, so the wait below can end only on this one.
    // It carries no maximum_sample_time, and the 4 s limit must therefore survive it.
    ASSERT_TRUE(StoreResponse(
        path,
        {{"status", "success"},
         {"gain_index_range", QJsonObject{{"minimum_gain_index", 2}, {"maximum_gain_index", 8}}},
         {"maximum_high_voltage", QJsonObject{{"value", 12.5}, {"si_prefix", "k"}}}}));
    ASSERT_TRUE(Testing::WaitUntil([&] { return gain->maximum() == 8; }, cDebugWaitMs));
    EXPECT_EQ(gain->minimum(), 2);
    Commit(*element, "wSampleTime", QStringLiteral("0.1 ms"));
    RequestBecomes(*device, "sample_time", "100.0 " + micro + "s");
    Commit(*element, "wSampleTime", QStringLiteral("9 s"));
    RequestBecomes(*device, "sample_time", QStringLiteral("4.0 s"));
    // Voltages are written as text with unit, at most the hardware's maximum.
    Commit(*element, "wVoltage", QStringLiteral("5 kV"));
    // 5 kV passes unchanged, 20 kV is cut to the 12.5 kV of the last answer. Voltages carry two
    // decimals, sample times one.
    RequestBecomes(*device, "target_voltage", QStringLiteral("5.00 kV"));
    Commit(*element, "wVoltage", QStringLiteral("20 kV"));
    RequestBecomes(*device, "target_voltage", QStringLiteral("12.50 kV"));
}

TEST(SetupElement, ResponseValuesAreShownWithoutWritingTheRequest)
{
    LoadConversions();
    const auto device = ConnectedDevice::Connect();
    ASSERT_TRUE(device);
    // Written before the element is built, because the first checks are about what it reads at
    // construction. Gain 2 here and 3 further down both fit the range 0 to 3 that the set reports
    // on connection, so no clamping interferes.
    ASSERT_TRUE(Write(device->path({"request", "trigger_level"}), 25));
    ASSERT_TRUE(Write(device->path({"request", "attenuator_index"}), 2));
    const auto element = ShownElement<MeasurementSetup>("Setup", device->serial, QSize(640, 120));
    auto *trigger = Child<QSpinBox>(*element, QStringLiteral("sbTriggerLevel"));
    auto *gain = Child<QSpinBox>(*element, QStringLiteral("sbGain"));
    // The request context's values at construction.
    EXPECT_EQ(trigger->value(), 25);
    EXPECT_EQ(gain->value(), 2);
    EXPECT_EQ(trigger->suffix(), QStringLiteral(" %"));

    // These differ from the request's 25 and 2, so a value echoed back into the request would show
    // up in the checks below.
    ASSERT_TRUE(Write(device->path({"response", "trigger_level"}), 40));
    ASSERT_TRUE(Write(device->path({"response", "attenuator_index"}), 3));
    EXPECT_TRUE(Testing::WaitUntil([&] { return trigger->value() == 40 && gain->value() == 3; },
                                   cDebugWaitMs));
    EXPECT_EQ(Read(device->path({"request", "trigger_level"})), QVariant(25));
    EXPECT_EQ(Read(device->path({"request", "attenuator_index"})), QVariant(2));

    // The step starts from the displayed response, 40, and so writes 41; a step from the old
    // request would give 26. Unlike the display of a response, a change made at the spin box does
    // reach the request.
    trigger->stepUp();
    RequestBecomes(*device, "trigger_level", 41);
}

TEST(SetupElement, StatusIconFollowsTheSetupAnswer)
{
    LoadConversions();
    const auto device = ConnectedDevice::Connect();
    ASSERT_TRUE(device);
    const auto element = ShownElement<MeasurementSetup>("Setup", device->serial, QSize(640, 120));
    const QString path = MessagePath(*device, QStringLiteral("set_measurement_parameter"));
    const QString green = QStringLiteral(":/Pellwick/Resources/activated.png");
    const QString red = QStringLiteral(":/Pellwick/Resources/activated_red.png");
    // Before the first answer the icon is neither of the two that the rows expect.
    EXPECT_TRUE(SetupShowsIcon(*element, QStringLiteral(":/Pellwick/Resources/deactivated.png")));

    Testing::LogCapture capture;
    // Green and red alternate so that every row has to change the icon; two reds in a row would
    // let the second pass on the first one's picture. An answer without a status and text that is
    // not JSON both give red.
    const struct
    {
        QString response;
        QString icon;
    } rows[] = {{R"({"status":"success"})", green}, {R"({"status":"busy"})", red},
                {R"({"status":"success"})", green}, {R"({"timestamp":"1"})", red},
                {R"({"status":"success"})", green}, {"no answer", red}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.response.toStdString());
        // The raw response text is written here because "no answer" cannot be expressed as a JSON
        // object, which is what StoreResponse is given elsewhere.
        ASSERT_TRUE(Write(path, QVariant::fromValue(CommonDRELM::Protocols::ProtocolMessageResponse{
                                    row.response})));
        EXPECT_TRUE(
            Testing::WaitUntil([&] { return SetupShowsIcon(*element, row.icon); }, cDebugWaitMs));
    }
    // Only the text that is not JSON is logged; the answer without a status turns the icon red
    // without this line.
    EXPECT_EQ(capture.lines()
                  .filter(QStringLiteral(
                      "Setup::updateStatus() the provided setup response string is invalid"))
                  .size(),
              1);
    Screenshot(*element, QStringLiteral("Setup"));
}

TEST(SetupElement, ArrangementFollowsTheApplicationWidget)
{
    LoadConversions();
    // A square application widget counts as portrait (900 by 900), and with no widget at all the
    // arrangement is landscape.
    const struct
    {
        QSize application; // empty: no application widget
        bool portrait;
    } rows[] = {{{800, 1000}, true}, {{1000, 800}, false}, {{900, 900}, true}, {{}, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.application.width());
        std::unique_ptr<QWidget> application;
        // The widget is only sized, not shown. It is declared outside the block because the
        // orientation keeps a plain pointer to it, and it must outlive the element created further
        // down.
        if (!row.application.isEmpty()) {
            application = std::make_unique<QWidget>();
            application->resize(row.application);
        }
        Shared::Layout::Orientation orientation =
            ElementOrientation(QStringLiteral("Setup"), QString());
        // Null in the last row, where no application widget was created.
        orientation.container = application.get();
        Testing::LogCapture capture;
        const auto element = std::make_unique<MeasurementSetup>(ElementContext(), orientation);
        auto *grid = Child<QGridLayout>(*element, QStringLiteral("gridLayout"));
        int row0 = -1, column = -1, rowSpan = 0, columnSpan = 0;
        // For a widget that is not in the grid, indexOf gives -1 and the position variables keep
        // their values; the starting -1 then fails the comparison.
        grid->getItemPosition(grid->indexOf(Child<QWidget>(*element, "sbTriggerLevel")), &row0,
                              &column, &rowSpan, &columnSpan);
        // QPoint takes the column as x and the row as y. In portrait the trigger level sits in
        // column 1, row 2, with the sample time directly below; in landscape they occupy column 3,
        // rows 0 and 1.
        EXPECT_EQ(QPoint(column, row0), row.portrait ? QPoint(1, 2) : QPoint(3, 0));
        grid->getItemPosition(grid->indexOf(Child<QWidget>(*element, "wSampleTime")), &row0,
                              &column, &rowSpan, &columnSpan);
        EXPECT_EQ(QPoint(column, row0), row.portrait ? QPoint(1, 3) : QPoint(3, 1));
    }
}

} // namespace
} // namespace PellwickDebugSetupTests
