#include "CustomCommand.h"

#include "ui_CustomCommand.h"

#include <Widgets/DeviceElementFrame.h>

#include <CommonDRELM/Protocols/ProtocolMessageAttribute.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace LayoutElements::Debug {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<CustomCommand>
    CustomCommandRegistration({QStringLiteral("CustomCommand")});

// Type identifiers by combo-box index; the stacked widget has one page per type in the same order.
constexpr const char *cCustomCommandDebugTypes[] = {
    "i2c_override",     "reboot_override", "voltage_check_override", "host_trigger_level_override",
    "parameter_change", "custom_data",     "switch_hv_off"};
constexpr int cCustomCommandCustomDataIndex = 5;
constexpr int cCustomCommandSwitchHvOffIndex = 6;

struct CustomCommandParameterButton
{
    const char *objectName;
    const char *keyPrefix;
};

// The parameter page's buttons with the key that each puts before the typed value.
constexpr CustomCommandParameterButton cCustomCommandParameterButtons[] = {
    {"pbVoltageOffset", "Offset/VoltageChannel="},
    {"pbSetAllowedNoise", "Safty/AllowedVoltageNoisekV="},
    {"pbSetMaxVoltage", "DacConfiguration/MaxOutputVoltage="},
    {"pbSetMaxVoltagePercentage", "DacConfiguration/MaxVoltagePercentage="},
    {"pbSetGainFactors", "GainConfiguration/Factors="},
    {"pbHumidity", "HardwareEnable/EnableHumiditySensor="},
    {"pbHumidityVoltageFactor", "HardwareEnable/HumiditySensorVoltageCorrection="},
    {"pbTempSensors", "HardwareEnable/EnableTemperatureSensor="},
    {"pbTemperatureVoltageFactor", "HardwareEnable/TemperatureSensorVoltageCorrection="},
    {"pbPressure", "HardwareEnable/EnablePressureSensor="},
    {"pbPressureVoltageFactor", "HardwareEnable/PressureSensorVoltageCorrection="}};

QString CustomCommandKeyPrefix(const char *objectName)
{
    for (const auto &button : cCustomCommandParameterButtons)
        if (qstrcmp(button.objectName, objectName) == 0)
            return QString::fromLatin1(button.keyPrefix);
    return QString();
}

constexpr int cCustomCommandGainFactorCount = 16;

// The device link sends the test set no custom data that runs a program; it answers such a
// request as refused.
const QString cCustomCommandProgramKey = QStringLiteral("execute_command");
const QString cCustomCommandRequestFailed = QStringLiteral("request_failed");

} // namespace

CustomCommand::CustomCommand(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , ui(std::make_unique<::Ui::CustomCommand>())
{
    ui->setupUi(this);
    ui->lwTemplate->addItems(CommandTemplates());
    m_message = std::make_unique<Widgets::Frame::ProtocolMessage>(
        Widgets::Frame::ProtocolPath(*this, QStringLiteral("custom_dac_command")), this,
        [this] { onCustomCommandChanged(); });
}

CustomCommand::~CustomCommand() = default;

QString CustomCommand::DebugTypeIdentifier(const int &index)
{
    if (index < 0 || index >= int(std::size(cCustomCommandDebugTypes)))
        return QString();
    return QString::fromLatin1(cCustomCommandDebugTypes[index]);
}

const QStringList &CustomCommand::CommandTemplates()
{
    static const QStringList templates{
        QStringLiteral("close"),
        QStringLiteral(R"({ "set ini" : { "file" : "FILE", "key" : "KEY", "value" : "VALUE"} })"),
        QStringLiteral(R"({ "networkTimeout" : { "timeout" : "VALUE"} })"),
        QStringLiteral(R"({ "write eeprom" : { "i2c_address" : "ADRESS", "eeprom_offset" : )"
                       R"("OFFSET", "value" : "VALUE"} })"),
        QStringLiteral(R"({ "write eeprom" : { "serial_number" : "SERIAL_NUMBER"} })"),
        QStringLiteral(R"({ "read eeprom" : { "i2c_address" : "ADRESS", "eeprom_offset" : )"
                       R"("OFFSET", "length" : "LENGTH" } })"),
        QStringLiteral(R"({ "read eeprom" : { "serial_number" : "SERIAL_NUMBER"} })"),
        QStringLiteral(
            R"({ "eeprom" : { "i2c_address" : "ADRESS", "access_mode" : "ACCESS_MODE" } })"),
        QStringLiteral(R"({ "get_extern_input_status" : { "retrigger" : " "}})"),
        QStringLiteral(R"({ "set_extern_input" : { "value" : "VALUE" }})"),
        QStringLiteral(R"({ "execute_command" : { "command" : "/bin/bash", "args" : ["-c", )"
                       R"("echo INDUCTANCE > /opt/conf/inductance" ] }})"),
        QStringLiteral(R"({ "execute_command" : { "command" : "/bin/bash", "args" : ["-c", )"
                       R"("cat /opt/conf/inductance" ] }})")};
    return templates;
}

void CustomCommand::retranslateUi()
{
    ui->retranslateUi(this);
}

void CustomCommand::on_sendDebugCommand_clicked()
{
    const QJsonObject request{
        {QStringLiteral("type"), DebugTypeIdentifier(ui->cbDebugType->currentIndex())},
        {QStringLiteral("value"), ui->lblDebugContent->text()}};
    if (request.value(QStringLiteral("type")).toString() ==
            DebugTypeIdentifier(cCustomCommandCustomDataIndex) &&
        ui->lblDebugContent->text().contains(cCustomCommandProgramKey))
        ++m_programRequests;
    m_message->send(request);
    insertOutput({QStringLiteral("\nSend data:"),
                  QStringLiteral("\n  %1").arg(
                      QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact)))});
}

void CustomCommand::setParameter(const QString &keyPrefix)
{
    ui->lblDebugContent->setText(keyPrefix + ui->edtParameterDebug->text());
}

void CustomCommand::on_pbVoltageOffset_clicked()
{
    setParameter(CustomCommandKeyPrefix("pbVoltageOffset"));
}

void CustomCommand::on_pbTempSensors_clicked()
{
    setParameter(CustomCommandKeyPrefix("pbTempSensors"));
}

void CustomCommand::on_pbHumidity_clicked()
{
    setParameter(CustomCommandKeyPrefix("pbHumidity"));
}

void CustomCommand::on_pbPressure_clicked()
{
    setParameter(CustomCommandKeyPrefix("pbPressure"));
}

void CustomCommand::on_pbCustom_clicked()
{
    ui->lblDebugContent->setText(ui->edtCustom->text());
}

void CustomCommand::on_pbHumidityVoltageFactor_clicked()
{
    setParameter(CustomCommandKeyPrefix("pbHumidityVoltageFactor"));
}

void CustomCommand::on_pbTemperatureVoltageFactor_clicked()
{
    setParameter(CustomCommandKeyPrefix("pbTemperatureVoltageFactor"));
}

void CustomCommand::on_pbPressureVoltageFactor_clicked()
{
    setParameter(CustomCommandKeyPrefix("pbPressureVoltageFactor"));
}

void CustomCommand::on_pbSetGainFactors_clicked()
{
    QString text = ui->edtParameterDebug->text();
    if (text.split(QLatin1Char('|'), Qt::KeepEmptyParts).size() != cCustomCommandGainFactorCount) {
        insertOutput({QStringLiteral("\nGain factors:"),
                      QStringLiteral("\n  - should separated with '|'"),
                      QStringLiteral("\n  - ordered from index 1 to 16")});
        return;
    }
    text.remove(QLatin1Char('"'));
    ui->lblDebugContent->setText(CustomCommandKeyPrefix("pbSetGainFactors") + QLatin1Char('"') +
                                 text + QLatin1Char('"'));
}

void CustomCommand::on_pbSetMaxVoltage_clicked()
{
    setParameter(CustomCommandKeyPrefix("pbSetMaxVoltage"));
}

void CustomCommand::on_pbSetMaxVoltagePercentage_clicked()
{
    setParameter(CustomCommandKeyPrefix("pbSetMaxVoltagePercentage"));
}

void CustomCommand::on_pbSetAllowedNoise_clicked()
{
    setParameter(CustomCommandKeyPrefix("pbSetAllowedNoise"));
}

void CustomCommand::on_btnClearOutput_clicked()
{
    ui->tbCommandOutput->clear();
}

void CustomCommand::onCustomCommandChanged()
{
    // The device link stores its own answers, a refused request's among them, as documents.
    const QVariant stored = Widgets::Frame::ReadValue(m_message->getPath());
    const QJsonDocument document = stored.userType() == QMetaType::QJsonDocument
                                       ? stored.toJsonDocument()
                                       : QJsonDocument::fromJson(stored.toString().toUtf8());
    if (!document.isObject())
        return;
    QStringList lines{QStringLiteral("\nReceived data:")};
    const QJsonObject response = document.object();
    for (auto member = response.constBegin(); member != response.constEnd(); ++member)
        lines
            << QStringLiteral("\n  '%1' value: '%2'").arg(member.key(), member.value().toString());
    // A program request answers with the link's refusal, in the order of the requests.
    if (m_programRequests > 0 &&
        response.value(QStringLiteral("status")).toString() == cCustomCommandRequestFailed) {
        --m_programRequests;
        if (response.value(QStringLiteral("error")).toString() ==
            CommonDRELM::Protocols::ProtocolMessageAttribute::RequestRefused)
            lines << tr("\n  Not sent: the device link sends the test set no command that runs a "
                        "program (\"%1\").")
                         .arg(cCustomCommandProgramKey);
    }
    insertOutput(lines);
}

void CustomCommand::on_lwTemplate_currentTextChanged(const QString &currentText)
{
    ui->edtCustom->setText(currentText);
}

void CustomCommand::on_cbDebugType_currentIndexChanged(int index)
{
    ui->lblDebugContent->setText(index == cCustomCommandSwitchHvOffIndex ? QStringLiteral("1")
                                                                         : QString());
}

void CustomCommand::insertOutput(const QStringList &lines)
{
    for (const QString &line : lines)
        ui->tbCommandOutput->insertPlainText(line);
}

} // namespace LayoutElements::Debug
