// The custom debug command element: the value each control sets, the gain-factor check, what
// reaches the test set and what the output lists.
#include "DebugViewSupport.h"

#include <LayoutElements/Debug/CustomCommand.h>

#include <CommonDRELM/Protocols/ProtocolMessageResponse.h>

#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextBrowser>

namespace PellwickDebugViewTests {
namespace {

using LayoutElements::Debug::CustomCommand;

constexpr int cCustomCommandWaitMs = 10000;

struct CommandForm
{
    explicit CommandForm(QWidget &element)
        : type(Child<QComboBox>(element, "cbDebugType"))
        , value(Child<QLabel>(element, "lblDebugContent"))
        , pages(Child<QStackedWidget>(element, "swDebugTypePages"))
        , parameter(Child<QLineEdit>(element, "edtParameterDebug"))
        , output(Child<QTextBrowser>(element, "tbCommandOutput"))
        , send(Child<QPushButton>(element, "sendDebugCommand"))
        , root(element)
    {}
    void click(const QString &button) const
    {
        QTest::mouseClick(Child<QPushButton>(root, button), Qt::LeftButton);
    }
    void typeParameter(const QString &text) const
    {
        parameter->clear();
        QTest::keyClicks(parameter, text);
    }
    QComboBox *type;
    QLabel *value;
    QStackedWidget *pages;
    QLineEdit *parameter;
    QTextBrowser *output;
    QPushButton *send;
    QWidget &root;
};

std::unique_ptr<CustomCommand> ShownCustomCommand(const QString &serial)
{
    return ShownElement<CustomCommand>("CustomCommand", serial, QSize(760, 420));
}

QList<Testing::FakeTestSet::Frame> CustomFrames(const Testing::FakeTestSet &set)
{
    QList<Testing::FakeTestSet::Frame> frames;
    for (const auto &frame : set.receivedFrames())
        if (frame.functionCode == Testing::FakeTestSet::CustomCommand)
            frames << frame;
    return frames;
}

TEST(CustomCommand, DebugTypesAndCheckBoxesSetTheValue)
{
    ASSERT_TRUE(AppConfig());
    const auto element = ShownCustomCommand(QStringLiteral("DAC-NO-SET"));
    const CommandForm form(*element);
    const QStringList pages{"pageI2C",       "pageReboot", "pageVoltage",    "pageTrigger",
                            "pageParameter", "pageCustom", "pageSwitchHvOff"};
    ASSERT_EQ(form.type->count(), pages.size());
    EXPECT_EQ(form.type->itemText(6), QStringLiteral("Switch HV off"));
    EXPECT_TRUE(form.value->text().isEmpty());
    for (int index = pages.size() - 1; index >= 0; --index) {
        form.type->setCurrentIndex(index);
        EXPECT_EQ(form.pages->currentWidget()->objectName(), pages.at(index));
        EXPECT_EQ(form.value->text(), index == 6 ? QStringLiteral("1") : QString()) << index;
    }

    auto *i2c = Child<QCheckBox>(*element, "selectI2CDebug");
    QTest::mouseClick(i2c, Qt::LeftButton, {}, QPoint(4, i2c->height() / 2));
    EXPECT_EQ(form.value->text(), QStringLiteral("2"));
    QTest::mouseClick(i2c, Qt::LeftButton, {}, QPoint(4, i2c->height() / 2));
    EXPECT_EQ(form.value->text(), QStringLiteral("0"));
    QTest::mouseClick(i2c, Qt::LeftButton, {}, QPoint(4, i2c->height() / 2));

    // A language change empties the value; the check box keeps its state.
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(qApp, &languageChange);
    EXPECT_TRUE(form.value->text().isEmpty());
    EXPECT_TRUE(i2c->isChecked());
    EXPECT_EQ(form.type->itemText(0), QStringLiteral("I2C Override"));
}

TEST(CustomCommand, ParameterButtonsPutTheirKeyBeforeTheTypedValue)
{
    ASSERT_TRUE(AppConfig());
    const auto element = ShownCustomCommand(QStringLiteral("DAC-NO-SET"));
    const CommandForm form(*element);
    form.type->setCurrentIndex(4);
    form.typeParameter(QStringLiteral("-0.5"));
    const QPair<const char *, const char *> rows[] = {
        {"pbVoltageOffset", "Offset/VoltageChannel="},
        {"pbSetAllowedNoise", "Safty/AllowedVoltageNoisekV="},
        {"pbSetMaxVoltage", "DacConfiguration/MaxOutputVoltage="},
        {"pbSetMaxVoltagePercentage", "DacConfiguration/MaxVoltagePercentage="},
        {"pbHumidity", "HardwareEnable/EnableHumiditySensor="},
        {"pbHumidityVoltageFactor", "HardwareEnable/HumiditySensorVoltageCorrection="},
        {"pbTempSensors", "HardwareEnable/EnableTemperatureSensor="},
        {"pbTemperatureVoltageFactor", "HardwareEnable/TemperatureSensorVoltageCorrection="},
        {"pbPressure", "HardwareEnable/EnablePressureSensor="},
        {"pbPressureVoltageFactor", "HardwareEnable/PressureSensorVoltageCorrection="}};
    for (const auto &[button, prefix] : rows) {
        form.click(QLatin1String(button));
        EXPECT_EQ(form.value->text(), QLatin1String(prefix) + QStringLiteral("-0.5")) << button;
    }
}

TEST(CustomCommand, GainFactorsNeedSixteenPartsAndLoseTheirQuotes)
{
    ASSERT_TRUE(AppConfig());
    const auto element = ShownCustomCommand(QStringLiteral("DAC-NO-SET"));
    const CommandForm form(*element);
    form.type->setCurrentIndex(4);
    QStringList numbers;
    for (int factor = 1; factor <= 16; ++factor)
        numbers << QString::number(factor);
    const QString sixteen = numbers.join('|');
    const QString accepted = QStringLiteral("GainConfiguration/Factors=\"%1\"").arg(sixteen);
    const QString hints = QStringLiteral("\nGain factors:\n  - should separated with '|'\n  - "
                                         "ordered from index 1 to 16");
    const struct
    {
        const char *name;
        QString input;
        QString value; // empty: the value stays and the hints show
    } rows[] = {
        {"sixteen", sixteen, accepted},
        {"quoted around and inside", "\"1|\"2\"|" + numbers.mid(2).join('|') + "\"", accepted},
        {"fifteen", numbers.mid(1).join('|'), QString()},
        {"seventeen", sixteen + "|17", QString()},
        {"sixteen with a trailing pipe", sixteen + "|", QString()},
    };
    for (const auto &row : rows) {
        form.click("pbVoltageOffset");
        const QString before = form.value->text();
        form.click("btnClearOutput");
        form.typeParameter(row.input);
        form.click("pbSetGainFactors");
        if (row.value.isEmpty()) {
            EXPECT_EQ(form.value->text(), before) << row.name;
            EXPECT_EQ(form.output->toPlainText(), hints) << row.name;
        } else {
            EXPECT_EQ(form.value->text(), row.value) << row.name;
            EXPECT_TRUE(form.output->toPlainText().isEmpty()) << row.name;
        }
    }
}

TEST(CustomCommand, SwitchHvOffReachesTheTestSetAndItsAnswerIsListed)
{
    const auto device = ConnectedDevice::Connect();
    ASSERT_TRUE(device);
    const auto element = ShownCustomCommand(device->serial);
    const CommandForm form(*element);
    // The module's own configuration queries came before.
    const int before = CustomFrames(*device->testSet).size();
    form.type->setCurrentIndex(6);
    QTest::mouseClick(form.send, Qt::LeftButton);
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return form.output->toPlainText().contains(QStringLiteral("Received data:")); },
        cCustomCommandWaitMs));
    const auto frames = CustomFrames(*device->testSet).mid(before);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(Testing::FakeTestSet::MakeFrame(frames.first().functionCode, frames.first().payload),
              QByteArray::fromHex("F0000000020000000631"));

    const QString stored =
        Read(AppConfig()->getPathFromPathElements(
                 {Read(device->path({"connection"})).toString(), "protocol", "custom_dac_command"}))
            .toString();
    const QString timestamp =
        QJsonDocument::fromJson(stored.toUtf8()).object().value("timestamp").toString();
    EXPECT_FALSE(timestamp.isEmpty()) << stored.toStdString();
    EXPECT_EQ(form.output->toPlainText(),
              QStringLiteral("\nSend data:\n  {\"type\":\"switch_hv_off\",\"value\":\"1\"}"
                             "\nReceived data:\n  'response' value: ''"
                             "\n  'status' value: 'success'\n  'timestamp' value: '%1'"
                             "\n  'type' value: 'switch_hv_off'")
                  .arg(timestamp));
    DebugScreenshot(*element, QStringLiteral("CustomCommand"));

    QTest::mouseClick(Child<QPushButton>(*element, "btnClearOutput"), Qt::LeftButton);
    EXPECT_TRUE(form.output->toPlainText().isEmpty());

    // Every member of a stored answer is listed by name; a member that is no text shows empty.
    const QString protocol = AppConfig()->getPathFromPathElements(
        {Read(device->path({"connection"})).toString(), "protocol", "custom_dac_command"});
    ASSERT_TRUE(Write(protocol, QVariant::fromValue(CommonDRELM::Protocols::ProtocolMessageResponse{
                                    QVariant(R"({"status":"busy","count":3,"b":null})")})));
    ASSERT_TRUE(Testing::WaitUntil([&] { return !form.output->toPlainText().isEmpty(); },
                                   cCustomCommandWaitMs));
    EXPECT_EQ(form.output->toPlainText(),
              QStringLiteral("\nReceived data:\n  'b' value: ''\n  'count' value: ''"
                             "\n  'status' value: 'busy'"));
}

TEST(CustomCommand, ATemplateThatRunsAProgramNeverReachesTheTestSet)
{
    const auto device = ConnectedDevice::Connect();
    ASSERT_TRUE(device);
    const auto element = ShownCustomCommand(device->serial);
    const CommandForm form(*element);
    const int before = CustomFrames(*device->testSet).size();
    form.type->setCurrentIndex(5);
    auto *templates = Child<QListWidget>(*element, "lwTemplate");
    ASSERT_EQ(templates->count(), 12);
    EXPECT_EQ(templates->item(0)->text(), QStringLiteral("close"));
    const auto pick = [&](int row) {
        templates->scrollToItem(templates->item(row));
        QTest::mouseClick(templates->viewport(), Qt::LeftButton, {},
                          templates->visualItemRect(templates->item(row)).center());
        EXPECT_EQ(Child<QLineEdit>(*element, "edtCustom")->text(), templates->item(row)->text());
        form.click("pbCustom");
        EXPECT_EQ(form.value->text(), templates->item(row)->text());
        QTest::mouseClick(form.send, Qt::LeftButton);
    };

    // Template 11 writes a file on the test set through a shell: refused before it is sent, and
    // the page says why it went nowhere, once.
    const QString told = QStringLiteral("\n  Not sent: the device link sends the test set no "
                                        "command that runs a program (\"execute_command\").");
    pick(10);
    EXPECT_TRUE(Testing::WaitUntil([&] { return form.output->toPlainText().contains(told); },
                                   cCustomCommandWaitMs))
        << form.output->toPlainText().toStdString();
    // Template 9 asks a harmless question and is answered; once its answer is listed, the
    // refused one would have reached the test set too.
    pick(8);
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return form.output->toPlainText().contains(QStringLiteral("extern_input_available"));
        },
        cCustomCommandWaitMs));
    const auto frames = CustomFrames(*device->testSet).mid(before);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames.first().payload.at(0), char(0x05));
    EXPECT_TRUE(QJsonDocument::fromJson(frames.first().payload.mid(1))
                    .object()
                    .contains(QStringLiteral("get_extern_input_status")));

    const QStringList lines = form.output->toPlainText().split('\n');
    ASSERT_GE(lines.size(), 4);
    const QString refused = QString::fromUtf8(
        QJsonDocument(QJsonObject{{"type", "custom_data"}, {"value", templates->item(10)->text()}})
            .toJson(QJsonDocument::Compact));
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"", "Send data:", "  " + refused, "Received data:"}));
    EXPECT_EQ(form.output->toPlainText().count(told), 1);
    // So for template 12, which reads a file through a shell.
    QTest::mouseClick(Child<QPushButton>(*element, "btnClearOutput"), Qt::LeftButton);
    pick(11);
    EXPECT_TRUE(Testing::WaitUntil([&] { return form.output->toPlainText().contains(told); },
                                   cCustomCommandWaitMs))
        << form.output->toPlainText().toStdString();
    EXPECT_EQ(CustomFrames(*device->testSet).mid(before).size(), 1);
    DebugScreenshot(*element, QStringLiteral("CustomCommand-refused"));
}

} // namespace
} // namespace PellwickDebugViewTests
