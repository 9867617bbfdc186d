// The device overview on a connected test set: the safety rules, the lamps and the not-ready
// warning, the readings and versions, and the device picture.
#include "ElementTestSupport.h"

#include <Devices/utils/DeviceHardwareParameter.h>
#include <LayoutElements/DeviceOverview.h>

#include <CommonDRELM/Widgets/DeviceUpdateControl.h>
#include <DacDeviceHardwareMapping.h>
#include <Widgets/StatusBit.h>

#include <Testing/MessageBoxAnswer.h>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace PellwickElementTests {
namespace {

using LayoutElements::DeviceOverview;

constexpr int cOverviewWaitMs = 10000;
constexpr quint16 cHvReady = 0x40;
constexpr quint16 cError = 0x1000;
constexpr quint16 cHvOn = 0x20;

// A test set with the status word, polled with one environment reading per poll, whose first
// humidity reading has come.
std::unique_ptr<ConnectedDevice> PolledDeviceWithReadings(const quint16 &statusWord)
{
    auto device = ConnectedDevice::Connect(
        [](Testing::FakeTestSet &set) { set.setEnvironment(100800, 37.5, 19.25); });
    if (!device)
        return nullptr;
    device->testSet->setStatusWord(statusWord);
    if (!device->keepAlive(true) ||
        !Write(device->path({"environment_request_timeout"}), QVariant::fromValue<qint64>(0)))
        return nullptr;
    const QString humidity = device->path({"response", "environment_status", "humidity"});
    if (!Testing::WaitUntil([&] { return Read(humidity).isValid(); }, cOverviewWaitMs))
        return nullptr;
    return device;
}

// The device's overview shown, its safety rules answered with OK; null when they were not asked.
std::unique_ptr<DeviceOverview> ShownOverview(const ConnectedDevice &device)
{
    Testing::MessageBoxAnswer safety(QStringLiteral("OK"));
    auto overview = ShownElement<DeviceOverview>("DeviceOverview", device.serial, QSize(640, 420));
    return safety.wait() ? std::move(overview) : nullptr;
}

// Stops the test set and waits until its connection is recorded as disconnected; the port it
// listened on, 0 when the record did not come.
quint16 StopTestSet(ConnectedDevice &device)
{
    const quint16 port = device.testSet->port();
    const QString status = ModulesPath({"drelm", "connections", device.connectionId, "status"});
    device.testSet.reset();
    return Testing::WaitUntil(
               [&] { return Read(status).toString().endsWith(QStringLiteral(":disconnected")); },
               cOverviewWaitMs)
               ? port
               : 0;
}

// The overview destroyed while its safety rules wait for the operator (the program closed with
// the box open): the box goes with it, its loop ends and the program goes on.
TEST(DeviceOverviewScreen, GoneWhileTheSafetyRulesWaitItTakesTheBoxAlong)
{
    const auto device = ConnectedDevice::Connect();
    ASSERT_TRUE(device);
    auto overview = std::make_unique<DeviceOverview>(
        ElementContext(), ElementOrientation(QStringLiteral("DeviceOverview"), device->serial));
    QString asked;
    QPointer<QMessageBox> box;
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
        box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        look.stop();
        asked = box->windowTitle();
        // As the main window's deletion does, from the box's own loop.
        overview.reset();
    });
    look.start();
    overview->show();
    ASSERT_TRUE(Testing::WaitUntil([&] { return !overview; }, cOverviewWaitMs));
    EXPECT_EQ(asked, QStringLiteral("Confirm safety rules"));
    EXPECT_TRUE(box.isNull()) << "the box outlived its overview";
    EXPECT_FALSE(QApplication::activeModalWidget());
}

TEST(DeviceOverviewScreen, AsksForTheSafetyRulesOnceAndFollowsTheDevice)
{
    const auto device = PolledDeviceWithReadings(0);
    ASSERT_TRUE(device);
    const QString humidity = device->path({"response", "environment_status", "humidity"});

    Testing::MessageBoxAnswer safety(QStringLiteral("OK"));
    const auto overview =
        ShownElement<DeviceOverview>("DeviceOverview", device->serial, QSize(640, 420));
    ASSERT_TRUE(safety.wait());
    EXPECT_EQ(safety.answered(), 1);
    EXPECT_EQ(safety.title(), QStringLiteral("Confirm safety rules"));
    EXPECT_EQ(safety.text(), QStringLiteral("Please read the follow safety rules carfully and "
                                            "confirm then with the button!"));
    EXPECT_EQ(safety.informativeText().split('\n').size(), 5);
    EXPECT_TRUE(safety.informativeText().startsWith(QStringLiteral("1. Disconnect power cable")));

    // The lamps stand two by two.
    const auto *grid = overview->findChild<QGridLayout *>(QStringLiteral("gridLayoutStatusBits"));
    ASSERT_TRUE(grid);
    const QStringList lamps{"hv_ready", "hv_on", "charging", "error"};
    for (int lamp = 0; lamp < lamps.size(); ++lamp) {
        auto *widget = Child<QWidget>(*overview, QStringLiteral("statusBit_") + lamps.at(lamp));
        int row = -1, column = -1, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(widget), &row, &column, &rows, &columns);
        EXPECT_EQ(row, lamp / 2) << lamps.at(lamp).toStdString();
        EXPECT_EQ(column, lamp % 2) << lamps.at(lamp).toStdString();
    }

    // The warning shows exactly while the device does not report "hv_ready".
    auto *warning = Child<QLabel>(*overview, QStringLiteral("labelWarning"));
    auto *warningIcon = Child<QLabel>(*overview, QStringLiteral("labelWarningIcon"));
    EXPECT_TRUE(warning->isVisible());
    EXPECT_EQ(warning->text(), QStringLiteral("Device not ready. Please check safety box!"));
    device->testSet->setStatusWord(cHvReady);
    ASSERT_TRUE(Testing::WaitUntil([&] { return !warning->isVisible(); }, cOverviewWaitMs));
    EXPECT_FALSE(warningIcon->isVisible());
    device->testSet->setStatusWord(0);
    ASSERT_TRUE(Testing::WaitUntil([&] { return warning->isVisible(); }, cOverviewWaitMs));
    EXPECT_TRUE(warningIcon->isVisible());

    // Readings and versions as the device reports them; the pressure stays hidden.
    auto *humidityLabel = Child<QLabel>(*overview, QStringLiteral("lblHumidity"));
    // Each environment answer carries one reading; the others are published empty meanwhile.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            const QString value = Read(humidity).toString();
            return !value.isEmpty() &&
                   humidityLabel->text() == QStringLiteral("Humidity: ") + value;
        },
        cOverviewWaitMs));
    EXPECT_TRUE(humidityLabel->text().contains(QStringLiteral("37.5")))
        << humidityLabel->text().toStdString();
    EXPECT_FALSE(Child<QLabel>(*overview, QStringLiteral("lblPressure"))->isVisible());
    EXPECT_TRUE(Child<QLabel>(*overview, QStringLiteral("lblPressure"))
                    ->text()
                    .startsWith(QStringLiteral("Pressure: ")));
    EXPECT_EQ(Child<QLabel>(*overview, QStringLiteral("lblDeviceSoftwareVersion"))->text(),
              QStringLiteral("Device Software Version: ") +
                  device->device->getHardwareParameter()->getSoftwareVersion());
    EXPECT_EQ(Child<QLabel>(*overview, QStringLiteral("lblFpgaVersion"))->text(),
              QStringLiteral("FPGA Version: ") +
                  device->device->getHardwareParameter()->getFpgaVersion());
    Screenshot(*overview, QStringLiteral("DeviceOverview"));

    // A language change gives the hidden pressure label its text too.
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(qApp, &languageChange);
    const QString pressure =
        Read(device->path({"response", "environment_status", "pressure"})).toString();
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return Child<QLabel>(*overview, QStringLiteral("lblPressure"))->text() ==
               QStringLiteral("Pressure: ") + pressure;
    }));

    // A device update that starts removes the measurement-file controls for good.
    auto *update = Child<CommonDRELM::Widgets::DeviceUpdateControl>(
        *overview, QStringLiteral("deviceUpdateControl"));
    ASSERT_TRUE(update);
    Q_EMIT update->updateStarted();
    for (const char *name : {"btnStorage", "lblDataStoragePath", "lblDataStoragePathCaption",
                             "lblDataStorageFilePath", "lblDataStorageFilePathCaption"})
        EXPECT_FALSE(Child<QWidget>(*overview, QLatin1String(name))->isVisible()) << name;

    // Shown again: no second request for the rules.
    Testing::MessageBoxAnswer again(QStringLiteral("OK"), 1000);
    overview->hide();
    overview->show();
    EXPECT_FALSE(again.wait(500));
    EXPECT_EQ(again.answered(), 0);
}

// Neither Escape nor the window's close button answers the safety rules; only their button does.
TEST(DeviceOverviewScreen, SafetyRulesCanOnlyBeAnsweredWithTheirButton)
{
    const auto device = ConnectedDevice::Connect();
    ASSERT_TRUE(device);
    bool escaped = false;
    bool stillShownAfterEscape = false;
    bool stillShownAfterClose = false;
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || escaped)
            return;
        escaped = true;
        QTest::keyClick(box, Qt::Key_Escape);
        QApplication::processEvents();
        stillShownAfterEscape = box->isVisible();
        box->close();
        QApplication::processEvents();
        stillShownAfterClose = box->isVisible();
        Screenshot(*box, QStringLiteral("DeviceOverview-safety-rules"));
        for (QAbstractButton *button : box->buttons())
            if (button->text() == QLatin1String("OK"))
                button->click();
    });
    probe.start();
    const auto overview =
        ShownElement<DeviceOverview>("DeviceOverview", device->serial, QSize(640, 420));
    // Asked once the overview shows, from the event loop.
    EXPECT_TRUE(Testing::WaitUntil([&] { return escaped; }, cOverviewWaitMs));
    EXPECT_TRUE(stillShownAfterEscape);
    EXPECT_TRUE(stillShownAfterClose);
    EXPECT_FALSE(QApplication::activeModalWidget());
}

// Without its connection the page claims nothing about the device: no lamps, no not-ready
// warning, "unknown" environment readings; they come back with the connection.
TEST(DeviceOverviewScreen, DisconnectedDeviceShowsUnknownStateNotItsLastLamps)
{
    const auto device = PolledDeviceWithReadings(cHvReady | cHvOn);
    ASSERT_TRUE(device);
    const auto overview = ShownOverview(*device);
    ASSERT_TRUE(overview);
    auto *lamp = Child<Widgets::StatusBit>(*overview, QStringLiteral("statusBit_hv_on"));
    auto *disconnected = Child<QLabel>(*overview, QStringLiteral("labelDisconnected"));
    auto *humidityLabel = Child<QLabel>(*overview, QStringLiteral("lblHumidity"));
    auto *warning = Child<QLabel>(*overview, QStringLiteral("labelWarning"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return lamp->isSet(); }, cOverviewWaitMs));
    EXPECT_TRUE(lamp->isVisible());
    EXPECT_FALSE(disconnected->isVisible());
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return humidityLabel->text().contains(QStringLiteral("37.5")); }, cOverviewWaitMs))
        << humidityLabel->text().toStdString();

    const quint16 port = StopTestSet(*device);
    ASSERT_NE(port, 0);
    // The page hears of the status through a notification, after the repository has it.
    ASSERT_TRUE(Testing::WaitUntil([&] { return disconnected->isVisible(); }, cOverviewWaitMs));
    EXPECT_EQ(disconnected->text(),
              QStringLiteral("Not connected: the state of the device is unknown."));
    for (const char *name :
         {"statusBit_hv_ready", "statusBit_hv_on", "statusBit_charging", "statusBit_error"})
        EXPECT_FALSE(Child<QWidget>(*overview, QLatin1String(name))->isVisible()) << name;
    EXPECT_FALSE(warning->isVisible());
    EXPECT_EQ(humidityLabel->text(), QStringLiteral("Humidity: unknown"));
    EXPECT_EQ(Child<QLabel>(*overview, QStringLiteral("lblTemperature"))->text(),
              QStringLiteral("Temperature: unknown"));
    Screenshot(*overview, QStringLiteral("DeviceOverview-disconnected"));

    device->testSet = std::make_unique<Testing::FakeTestSet>(5);
    device->testSet->setSerialNumber(device->serial);
    device->testSet->setEnvironment(100800, 41.5, 19.25);
    ASSERT_TRUE(device->testSet->start(port));
    ASSERT_TRUE(
        Write(ModulesPath({"classes", "dac", "dac_drelm_1", "reconnect"}), device->connectionId));
    EXPECT_TRUE(Testing::WaitUntil([&] { return !disconnected->isVisible(); }, cOverviewWaitMs));
    EXPECT_TRUE(lamp->isVisible());
    EXPECT_TRUE(Testing::WaitUntil([&] { return warning->isVisible(); }, cOverviewWaitMs))
        << "the restarted test set reports no readiness";
    // The keep-alive of the new connection reads the environment at its interval, which holds
    // from its next write on.
    const QString interval = device->path({"environment_request_timeout"});
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            Write(interval, QVariant::fromValue<qint64>(0));
            return humidityLabel->text().contains(QStringLiteral("41.5"));
        },
        cOverviewWaitMs))
        << humidityLabel->text().toStdString();

    // The device is named on another connection, one that is not up: the page follows that one.
    const QString connectionPath = device->path({"connection"});
    const QString original = Read(connectionPath).toString();
    const QString other = ModulesPath({"drelm", "connections", "another"});
    const QString otherStatus = ModulesPath({"drelm", "connections", "another", "status"});
    ASSERT_TRUE(Write(otherStatus, QStringLiteral("7:connecting")));
    ASSERT_TRUE(Write(connectionPath, other));
    EXPECT_TRUE(Testing::WaitUntil([&] { return disconnected->isVisible(); }, cOverviewWaitMs));
    ASSERT_TRUE(Write(otherStatus, QStringLiteral("7:established")));
    EXPECT_TRUE(Testing::WaitUntil([&] { return !disconnected->isVisible(); }, cOverviewWaitMs));
    ASSERT_TRUE(Write(connectionPath, original));
}

// A connection that stays up while its link is opened again (a reply blackout), or that has
// identified another test set, reaches nothing of this one: the lamps say unknown, not what they
// last showed, until the link identifies this test set again.
TEST(DeviceOverviewScreen, LampsAreUnknownWhileTheLinkDoesNotReachTheTestSet)
{
    const auto device = PolledDeviceWithReadings(cHvReady | cHvOn);
    ASSERT_TRUE(device);
    const auto overview = ShownOverview(*device);
    ASSERT_TRUE(overview);
    auto *lamp = Child<Widgets::StatusBit>(*overview, QStringLiteral("statusBit_hv_on"));
    const auto caption = [&] {
        return Child<QLabel>(*lamp, QStringLiteral("lblStatusText"))->text();
    };
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return caption() == QLatin1String("HV On"); }, cOverviewWaitMs))
        << caption().toStdString();
    const QString state = ModulesPath({"drelm", "connections", device->connectionId, "link_state"});
    const QString serial =
        ModulesPath({"drelm", "connections", device->connectionId, "link_serial"});
    const struct
    {
        const char *state;
        QString serial;
        bool known;
    } cases[] = {{"reopening", device->serial, false},
                 {"identified", QStringLiteral("another-test-set"), false},
                 {"identified", device->serial, true}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.state + (" " + row.serial.toStdString()));
        ASSERT_TRUE(Write(serial, row.serial));
        ASSERT_TRUE(Write(state, QString::fromLatin1(row.state)));
        EXPECT_TRUE(
            Testing::WaitUntil([&] { return lamp->isKnown() == row.known; }, cOverviewWaitMs));
        EXPECT_EQ(caption(),
                  row.known ? QStringLiteral("HV On") : QStringLiteral("HV On: unknown"));
        EXPECT_TRUE(lamp->isVisible()) << "the connection itself is up";
    }
    Screenshot(*overview, QStringLiteral("DeviceOverview-link-known-again"));
}

// The operator is on another page while the test set connects: the readings come at the
// keep-alive's interval, none before it, and show when the overview's page is shown again.
TEST(DeviceOverviewScreen, ReadingsComeAtTheIntervalAndShowWhenThePageIsShownAgain)
{
    const auto device = ConnectedDevice::Connect(
        [](Testing::FakeTestSet &set) { set.setEnvironment(101300, 45.3, 23.1); });
    ASSERT_TRUE(device);
    const QString humidity = device->path({"response", "environment_status", "humidity"});
    const QString temperature = device->path({"response", "environment_status", "temperature"});
    ASSERT_TRUE(Write(humidity, QVariant()));
    ASSERT_TRUE(Write(temperature, QVariant()));
    const auto overview = ShownOverview(*device);
    ASSERT_TRUE(overview);
    overview->hide();

    // Within the default interval of a minute nothing is read.
    const int before =
        device->testSet->receivedCount(Testing::FakeTestSet::GetEnvironmentCondition);
    ASSERT_TRUE(device->keepAlive(true));
    EXPECT_FALSE(Testing::WaitUntil(
        [&] {
            return device->testSet->receivedCount(Testing::FakeTestSet::GetEnvironmentCondition) >
                   before;
        },
        1000));
    // A short interval, from its write on: the readings come.
    ASSERT_TRUE(
        Write(device->path({"environment_request_timeout"}), QVariant::fromValue<qint64>(200)));
    ASSERT_TRUE(Testing::WaitUntil([&] { return Read(temperature).isValid(); }, 10000));
    ASSERT_TRUE(Testing::WaitUntil([&] { return Read(humidity).isValid(); }, 10000));

    overview->show();
    auto *humidityLabel = Child<QLabel>(*overview, QStringLiteral("lblHumidity"));
    auto *temperatureLabel = Child<QLabel>(*overview, QStringLiteral("lblTemperature"));
    // The readings' notifications may still be on their way to the page.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return humidityLabel->text() == QStringLiteral("Humidity: 45.3 %"); },
        cOverviewWaitMs))
        << humidityLabel->text().toStdString();
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return temperatureLabel->text() == QStringLiteral("Temperature: 23.1 \u00b0C"); },
        cOverviewWaitMs))
        << temperatureLabel->text().toStdString();
    Screenshot(*overview, QStringLiteral("DeviceOverview-readings"));
}

TEST(DeviceOverviewScreen, DoubleSidePictureOnlyForADeviceWhoseOnlyDacModeIsTheDoubleSideOne)
{
    const QImage doubleSide =
        QPixmap(QStringLiteral(":/CommonDRELM/Devices/double_side_small.png")).toImage();
    ASSERT_FALSE(doubleSide.isNull());
    const struct
    {
        const char *modes;
        bool doubleSide;
    } rows[] = {{"03", true}, {"0003", false}, {"0001", false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.modes);
        const auto device = ConnectedDevice::Connect([&](Testing::FakeTestSet &set) {
            set.setAvailableModes(QByteArray::fromHex(row.modes));
        });
        ASSERT_TRUE(device);
        const auto hardware = device->device->getHardwareParameter();
        ASSERT_TRUE(Testing::WaitUntil([&] { return !hardware->getAvailableModes().isEmpty(); }));
        const QImage expected =
            row.doubleSide
                ? doubleSide
                : QPixmap(CommonDRELM::DAC::utils::GetDacDeviceImageForMaximumHighVoltage(
                              hardware->getMaximumHighVoltage()))
                      .toImage();
        EXPECT_EQ(DeviceOverview::getDeviceImage(hardware).toImage(), expected);
    }
}

TEST(DeviceOverviewScreen, DeviceErrorStaysWithNumberDetailAndTextUntilAcknowledged)
{
    // Error 32 with 2 in the top byte of its detail: the high-voltage slope was too small.
    const auto device =
        ConnectedDevice::Connect([](Testing::FakeTestSet &set) { set.setError(32, 0x02000000); });
    ASSERT_TRUE(device);
    device->testSet->setStatusWord(cHvReady);
    ASSERT_TRUE(device->keepAlive(true));
    const auto overview = ShownOverview(*device);
    ASSERT_TRUE(overview);
    auto *text = Child<QLabel>(*overview, QStringLiteral("labelDeviceError"));
    auto *acknowledge = Child<QPushButton>(*overview, QStringLiteral("btnAcknowledgeError"));
    auto *lamp = Child<Widgets::StatusBit>(*overview, QStringLiteral("statusBit_error"));
    ASSERT_TRUE(text && acknowledge && lamp);
    EXPECT_FALSE(text->isVisible());
    EXPECT_FALSE(acknowledge->isVisible());

    device->testSet->setStatusWord(cHvReady | cError);
    ASSERT_TRUE(Testing::WaitUntil([&] { return text->isVisible(); }, cOverviewWaitMs));
    EXPECT_TRUE(text->text().startsWith(QStringLiteral("Device error 32, detail 0x02000000: ")))
        << text->text().toStdString();
    EXPECT_TRUE(text->text().startsWith(QStringLiteral("Device error 32, detail 0x02000000: [")))
        << text->text().toStdString();
    EXPECT_TRUE(text->text().endsWith(QStringLiteral("] Safety shutdown: High voltage slope is "
                                                     "to small!")))
        << text->text().toStdString();
    EXPECT_TRUE(acknowledge->isVisible());
    EXPECT_EQ(lamp->toolTip(), text->text());
    Screenshot(*overview, QStringLiteral("DeviceOverview-error"));

    // Acknowledged while the device still holds it: the polls that follow do not bring it back.
    acknowledge->click();
    EXPECT_FALSE(text->isVisible());
    EXPECT_TRUE(lamp->toolTip().isEmpty());
    const int asked = device->testSet->receivedCount(Testing::FakeTestSet::GetError);
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return device->testSet->receivedCount(Testing::FakeTestSet::GetStatus) > asked + 3; },
        cOverviewWaitMs));
    QApplication::processEvents();
    EXPECT_FALSE(text->isVisible());

    // The device clears it and raises another, and that lamp goes out before the operator looked:
    // the second error stays until acknowledged.
    device->testSet->setStatusWord(cHvReady);
    ASSERT_TRUE(Testing::WaitUntil([&] { return !lamp->isSet(); }, cOverviewWaitMs));
    device->testSet->setError(16, 0x01030000);
    device->testSet->setStatusWord(cHvReady | cError);
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return text->text().startsWith(
                       QStringLiteral("Device error 16, detail 0x01030000: ")) &&
                   text->text().endsWith(QStringLiteral("] Hardware error: I2C error: reading"));
        },
        cOverviewWaitMs))
        << text->text().toStdString();
    device->testSet->setStatusWord(cHvReady);
    ASSERT_TRUE(Testing::WaitUntil([&] { return !lamp->isSet(); }, cOverviewWaitMs));
    QApplication::processEvents();
    EXPECT_TRUE(text->isVisible());
    EXPECT_TRUE(acknowledge->isVisible());
    acknowledge->click();
    EXPECT_FALSE(text->isVisible());
    EXPECT_FALSE(acknowledge->isVisible());
}

// A serial that the device's executions refused is told on the overview, as written, with why no
// measurement runs.
TEST(DeviceOverviewScreen, RefusedSerialIsToldWithWhyNoMeasurementRuns)
{
    const auto device = ConnectedDevice::Connect();
    ASSERT_TRUE(device);
    const auto overview = ShownOverview(*device);
    ASSERT_TRUE(overview);
    auto *refused = Child<QLabel>(*overview, QStringLiteral("labelSerialRefused"));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->isVisible());

    const QString shown = QStringLiteral(R"(<b>DAC</b>"1)");
    ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), device->path({"refused_serial"}), shown));
    ASSERT_TRUE(Testing::WaitUntil([&] { return refused->isVisible(); }, cOverviewWaitMs));
    EXPECT_EQ(refused->textFormat(), Qt::PlainText);
    EXPECT_EQ(refused->text(),
              QStringLiteral("The test set reports the serial number \"%1\", which cannot name a "
                             "test set: no measurement runs on it. A serial number holds 1 to 64 "
                             "letters, digits, '-' or '_'.")
                  .arg(shown));
    Screenshot(*overview, QStringLiteral("DeviceOverview-refused-serial"));
}

// The test set is restarted behind a dropped connection with other modes: the reconnect
// identifies it again and the device, and with it its picture, follows what it now reports.
TEST(DeviceOverviewScreen, ReconnectedTestSetIsIdentifiedAgainAndTheDeviceFollowsItsModes)
{
    const auto device = ConnectedDevice::Connect(
        [](Testing::FakeTestSet &set) { set.setAvailableModes(QByteArray::fromHex("0001")); });
    ASSERT_TRUE(device);
    const auto hardware = device->device->getHardwareParameter();
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return hardware->getAvailableModes().contains(CommonDRELM::DAC::VlfMeasurementMode);
        },
        cOverviewWaitMs));
    const quint16 port = StopTestSet(*device);
    ASSERT_NE(port, 0);
    device->testSet = std::make_unique<Testing::FakeTestSet>(5);
    device->testSet->setSerialNumber(device->serial);
    device->testSet->setAvailableModes(QByteArray::fromHex("03"));
    ASSERT_TRUE(device->testSet->start(port));
    ASSERT_TRUE(
        Write(ModulesPath({"classes", "dac", "dac_drelm_1", "reconnect"}), device->connectionId));

    const QList<CommonDRELM::DAC::DacDeviceMode> doubleSideOnly{
        CommonDRELM::DAC::TwoSideMeasurementMode};
    EXPECT_TRUE(Testing::WaitUntil([&] { return hardware->getAvailableModes() == doubleSideOnly; },
                                   cOverviewWaitMs))
        << "modes after the reconnect: " << hardware->getAvailableModes().size();
    EXPECT_EQ(device->testSet->receivedCount(Testing::FakeTestSet::GetVersion), 1);
    EXPECT_EQ(device->testSet->receivedCount(Testing::FakeTestSet::GetSerialNumber), 1);
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return device->testSet->receivedCount(Testing::FakeTestSet::GetHardwareParameter) == 8;
        },
        cOverviewWaitMs));
    EXPECT_EQ(DeviceOverview::getDeviceImage(hardware).toImage(),
              QPixmap(QStringLiteral(":/CommonDRELM/Devices/double_side_small.png")).toImage());
}

} // namespace
} // namespace PellwickElementTests
