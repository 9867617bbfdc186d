// The environment conditions element: the readings and the status icon as the device's response
// context holds them.
#include "DebugViewSupport.h"

#include <LayoutElements/Debug/EnvironmentConditions.h>
#include <Widgets/DeviceElementFrame.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace PellwickDebugViewTests {
namespace {

using LayoutElements::Debug::EnvironmentConditions;
namespace Frame = Widgets::Frame;

// Upper limit for each single wait, not for a whole case.
constexpr int cEnvironmentWaitMs = 10000;

// Builds the path under the device's response context that the first case writes to in place of a
// device.
QString EnvironmentPath(const QString &serial, const QString &name)
{
    return ModulesPath({"dac", "devices", serial, "response", "environment_status", name});
}

TEST(EnvironmentConditions, ShowsEachReadingAsWrittenAndTheStatusAsIcon)
{
    ASSERT_TRUE(AppConfig());
    // Nothing of the device exists yet: the element watches the paths.
    const QString serial = Testing::UniqueName(QStringLiteral("DAC-ENVIRONMENT"));
    // The element is made before the first write, so the values checked here are its initial ones
    // and later texts must come from following the paths.
    const auto element =
        ShownElement<EnvironmentConditions>("EnvironmentConditions", serial, QSize(320, 160));
    auto *content = Child<QWidget>(*element, "widgetContent");
    auto *toggle = Child<QPushButton>(*element, "btnToggle");
    auto *status = Child<QLabel>(*element, "lblStatus");
    auto *pressure = Child<QLabel>(*element, "lblPressure");
    auto *humidity = Child<QLabel>(*element, "lblHumidity");
    auto *temperature = Child<QLabel>(*element, "lblTemperature");
    // The content starts collapsed, yet its labels already hold their texts, so they can be read
    // while hidden.
    EXPECT_FALSE(content->isVisible());
    EXPECT_TRUE(ShowsIcon(*status, Frame::DeactivatedIcon()));
    EXPECT_EQ(pressure->text(), QStringLiteral("0 Pa"));
    EXPECT_EQ(humidity->text(), QStringLiteral("0 %"));
    EXPECT_EQ(temperature->text(), QStringLiteral("0 °C"));
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(content->isVisible());
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_FALSE(content->isVisible());
    // The third click leaves the content open: the first opened it, the second closed it.
    QTest::mouseClick(toggle, Qt::LeftButton);

    // Values as written, no unit added; the icon stays.
    const struct
    {
        const char *name;
        QLabel *label;
        QVariant value;
        QString shows;
    } readings[] = {{"pressure", pressure, "1013.2 hPa", "1013.2 hPa"},
                    {"humidity", humidity, "45.5", "45.5"},
                    {"temperature", temperature, "21.3 °C", "21.3 °C"},
                    // An update without value: the keep-alive clears a reading it did not get.
                    {"humidity", humidity, QVariant(), ""}};
    // The rows run in order and build on each other: humidity first becomes "45.5", so the empty
    // text expected from the last row proves a change. Each wait ends as soon as the label
    // matches, and a timeout is reported with the text it really had.
    for (const auto &reading : readings) {
        ASSERT_TRUE(Write(EnvironmentPath(serial, reading.name), reading.value));
        EXPECT_TRUE(Testing::WaitUntil([&] { return reading.label->text() == reading.shows; },
                                       cEnvironmentWaitMs))
            << reading.name << ": " << reading.label->text().toStdString();
    }
    // The readings were written without a status, so the icon must still be the initial one.
    EXPECT_TRUE(ShowsIcon(*status, Frame::DeactivatedIcon()));

    // Only "success" itself is green; the values stay.
    const struct
    {
        const char *status;
        QString icon;
    } states[] = {{"success", Frame::ActivatedIcon()},
                  {"Success", Frame::ActivatedRedIcon()},
                  {"success", Frame::ActivatedIcon()},
                  {"", Frame::ActivatedRedIcon()},
                  {"busy", Frame::ActivatedRedIcon()}};
    // The first three states expect green, red and green, so each of these waits needs a real
    // change of icon. "Success" with a capital letter shows that the comparison is case-sensitive.
    for (const auto &state : states) {
        ASSERT_TRUE(Write(EnvironmentPath(serial, "status"), QString::fromUtf8(state.status)));
        EXPECT_TRUE(
            Testing::WaitUntil([&] { return ShowsIcon(*status, state.icon); }, cEnvironmentWaitMs))
            << state.status;
    }
    // Pressure was written once, before the states, so this text shows that status updates leave
    // the readings alone.
    EXPECT_EQ(pressure->text(), QStringLiteral("1013.2 hPa"));

    // A language change brings the initial texts back until the next reading; the icon stays.
    QEvent languageChange(QEvent::LanguageChange);
    // The event is sent rather than posted, and the checks below follow without a wait.
    QCoreApplication::sendEvent(qApp, &languageChange);
    EXPECT_EQ(pressure->text(), QStringLiteral("0 Pa"));
    EXPECT_TRUE(ShowsIcon(*status, Frame::ActivatedRedIcon()));
}

TEST(EnvironmentConditions, FollowsTheReadingsOfTheTestSet)
{
    // Declared before the element, so it is destroyed after it. The three values are chosen to be
    // told apart in the labels: 100800, 37.5 and 19.25.
    const auto device = ConnectedDevice::Connect(
        [](Testing::FakeTestSet &set) { set.setEnvironment(100800, 37.5, 19.25); });
    ASSERT_TRUE(device);
    const auto element = ShownElement<EnvironmentConditions>("EnvironmentConditions",
                                                             device->serial, QSize(320, 160));
    // Opens the content, so that the screenshot at the end includes the readings.
    QTest::mouseClick(Child<QPushButton>(*element, "btnToggle"), Qt::LeftButton);
    ASSERT_TRUE(device->keepAlive(true));
    // Every poll also asks for one environment reading.
    ASSERT_TRUE(
        Write(device->path({"environment_request_timeout"}), QVariant::fromValue<qint64>(0)));
    // The temperature of 19.25 is expected as 19.3, rounded to one decimal.
    const struct
    {
        const char *name;
        const char *label;
        const char *shows;
    } readings[] = {{"pressure", "lblPressure", "100800"},
                    {"humidity", "lblHumidity", "37.5"},
                    {"temperature", "lblTemperature", "19.3"}};
    // Each label gets a wait of its own, because the three readings need not be visible at the
    // same moment. Searching for the number within the text leaves room for a unit beside it.
    for (const auto &reading : readings) {
        auto *label = Child<QLabel>(*element, QLatin1String(reading.label));
        // Each answer carries one reading; the others are published empty meanwhile.
        EXPECT_TRUE(
            Testing::WaitUntil([&] { return label->text().contains(QLatin1String(reading.shows)); },
                               cEnvironmentWaitMs))
            << reading.name << ": " << label->text().toStdString();
    }
    // The first case writes the status itself; here the green icon has to come from the answers of
    // the test set.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return ShowsIcon(*Child<QLabel>(*element, "lblStatus"), Frame::ActivatedIcon()); },
        cEnvironmentWaitMs));
    DebugScreenshot(*element, QStringLiteral("EnvironmentConditions"));
}

} // namespace
} // namespace PellwickDebugViewTests
