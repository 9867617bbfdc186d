#include "CustomCommand.h"

#include <Widgets/DeviceElementFrame.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace LayoutElements::Debug {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<CustomCommand>
    CustomCommandRegistration({QStringLiteral("CustomCommand")});

const char *const cCustomCommandContext = "CustomCommand";

QString CustomCommandTranslate(const char *text)
{
    return QCoreApplication::translate(cCustomCommandContext, text);
}

struct CustomCommandDebugType
{
    const char *itemText;
    const char *identifier;
};

// By combo-box index; the stacked widget has one page per row in the same order.
constexpr CustomCommandDebugType cCustomCommandDebugTypes[] = {
    {QT_TRANSLATE_NOOP("CustomCommand", "I2C Override"), "i2c_override"},
    {QT_TRANSLATE_NOOP("CustomCommand", "Reboot Override"), "reboot_override"},
    {QT_TRANSLATE_NOOP("CustomCommand", "Voltage Check Override"), "voltage_check_override"},
    {QT_TRANSLATE_NOOP("CustomCommand", "TriggerLevel from Host"), "host_trigger_level_override"},
    {QT_TRANSLATE_NOOP("CustomCommand", "INI Parameter Change"), "parameter_change"},
    {QT_TRANSLATE_NOOP("CustomCommand", "Custom"), "custom_data"},
    {QT_TRANSLATE_NOOP("CustomCommand", "Switch HV off"), "switch_hv_off"}};
constexpr int cCustomCommandSwitchHvOffIndex = 6;

struct CustomCommandParameterButton
{
    const char *objectName;
    int row;
    int column;
    const char *text;
    const char *keyPrefix;
    const char *toolTip;
};

constexpr CustomCommandParameterButton cCustomCommandParameterButtons[] = {
    {"pbVoltageOffset", 0, 0, QT_TRANSLATE_NOOP("CustomCommand", "Voltage Offset"),
     "Offset/VoltageChannel=",
     QT_TRANSLATE_NOOP("CustomCommand",
                       "The voltage offset must be added as digits with correct sign.")},
    {"pbSetAllowedNoise", 0, 1, QT_TRANSLATE_NOOP("CustomCommand", "Allowed Voltage Noise [kV]"),
     "Safty/AllowedVoltageNoisekV=",
     QT_TRANSLATE_NOOP("CustomCommand",
                       "The allowed voltage noise must be added in [kV]. This means if the allowed "
                       "noise is 500V the input must be 0.5")},
    {"pbSetMaxVoltage", 1, 0, QT_TRANSLATE_NOOP("CustomCommand", "Maximum Voltage"),
     "DacConfiguration/MaxOutputVoltage=",
     QT_TRANSLATE_NOOP("CustomCommand", "The maximum voltage must be set in [V], for example: "
                                        "30kV must be set as 30000 or 30e3.")},
    {"pbSetMaxVoltagePercentage", 1, 1,
     QT_TRANSLATE_NOOP("CustomCommand", "Maximum Voltage Percentage"),
     "DacConfiguration/MaxVoltagePercentage=",
     QT_TRANSLATE_NOOP("CustomCommand", "The maximum allowed voltage percentage must be added as "
                                        "percentage / 100, for example: 90% is 0.9")},
    {"pbSetGainFactors", 2, 0, QT_TRANSLATE_NOOP("CustomCommand", "Gain Factors"),
     "GainConfiguration/Factors=",
     QT_TRANSLATE_NOOP(
         "CustomCommand",
         "The factors must be ordered from index 1 to index 16, the decimal separator "
         "must be the dot '.' and the factors must be separated by pipe '|'.")},
    {"pbHumidity", 3, 0, QT_TRANSLATE_NOOP("CustomCommand", "Enable Humidity Sensor"),
     "HardwareEnable/EnableHumiditySensor=",
     QT_TRANSLATE_NOOP("CustomCommand", "To enable the humidity sensor the entry must be 1 to "
                                        "disable the sensor the value must be 0")},
    {"pbHumidityVoltageFactor", 3, 1,
     QT_TRANSLATE_NOOP("CustomCommand", "Set Humidity Sensor Voltage correction"),
     "HardwareEnable/HumiditySensorVoltageCorrection=",
     QT_TRANSLATE_NOOP("CustomCommand",
                       "Set the voltage correction factor for the humidity sensor.")},
    {"pbTempSensors", 4, 0, QT_TRANSLATE_NOOP("CustomCommand", "Enable Temp Sensors"),
     "HardwareEnable/EnableTemperatureSensor=",
     QT_TRANSLATE_NOOP("CustomCommand", "To enable the temperature sensor the entry must be 1 to "
                                        "disable the sensor the value must be 0")},
    {"pbTemperatureVoltageFactor", 4, 1,
     QT_TRANSLATE_NOOP("CustomCommand", "Set Temperature Sensor Voltage correction"),
     "HardwareEnable/TemperatureSensorVoltageCorrection=",
     QT_TRANSLATE_NOOP("CustomCommand",
                       "Set the voltage correction factor for the temperature  sensor.")},
    {"pbPressure", 5, 0, QT_TRANSLATE_NOOP("CustomCommand", "Enable Pressure Sensor"),
     "HardwareEnable/EnablePressureSensor=",
     QT_TRANSLATE_NOOP("CustomCommand", "To enable the pressure sensor the entry must be 1 to "
                                        "disable the sensor the value must be 0")},
    {"pbPressureVoltageFactor", 5, 1,
     QT_TRANSLATE_NOOP("CustomCommand", "Set Pressure Sensor Voltage correction"),
     "HardwareEnable/PressureSensorVoltageCorrection=",
     QT_TRANSLATE_NOOP("CustomCommand",
                       "Set the voltage correction factor for the pressure sensor.")}};

QString CustomCommandKeyPrefix(const char *objectName)
{
    for (const auto &button : cCustomCommandParameterButtons)
        if (qstrcmp(button.objectName, objectName) == 0)
            return QString::fromLatin1(button.keyPrefix);
    return QString();
}

struct CustomCommandCheckPage
{
    const char *boxText;
    const char *labelText;
};

// The check boxes of the pages 0 to 3 with their explanations.
constexpr CustomCommandCheckPage cCustomCommandCheckPages[] = {
    {QT_TRANSLATE_NOOP("CustomCommand", "Override I2C"),
     QT_TRANSLATE_NOOP("CustomCommand", "Overrides the I2C setting, that every I2C succeeds and "
                                        "no I2C communication is perfomed.")},
    {QT_TRANSLATE_NOOP("CustomCommand", "Disable device reboot"),
     QT_TRANSLATE_NOOP("CustomCommand",
                       "Disables the reboot of the device in case of hardware errors")},
    {QT_TRANSLATE_NOOP("CustomCommand", "Disable voltage checks"),
     QT_TRANSLATE_NOOP("CustomCommand", "Disable voltage checks")},
    {QT_TRANSLATE_NOOP("CustomCommand", "Use host trigger level"),
     QT_TRANSLATE_NOOP("CustomCommand",
                       "If enabled, the host trigger level is used from the setup commands.")}};

constexpr int cCustomCommandGainFactorCount = 16;

} // namespace

CustomCommand::CustomCommand(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
{
    buildForm();
    retranslateUi();
    connect(m_cbDebugType, qOverload<int>(&QComboBox::currentIndexChanged), m_swDebugTypePages,
            &QStackedWidget::setCurrentIndex);
    for (QCheckBox *box :
         {m_selectI2CDebug, m_selectRebootDebug, m_selectVoltageDebug, m_selectTriggerDebug})
        connect(box, &QCheckBox::stateChanged, m_lblDebugContent, qOverload<int>(&QLabel::setNum));
    m_swDebugTypePages->setCurrentIndex(0);
    QMetaObject::connectSlotsByName(this);

    m_lwTemplate->addItems(CommandTemplates());
    m_message = std::make_unique<Widgets::Frame::ProtocolMessage>(
        Widgets::Frame::ProtocolPath(*this, QStringLiteral("custom_dac_command")), this,
        [this] { onCustomCommandChanged(); });
}

CustomCommand::~CustomCommand() = default;

QString CustomCommand::DebugTypeIdentifier(const int &index)
{
    if (index < 0 || index >= int(std::size(cCustomCommandDebugTypes)))
        return QString();
    return QString::fromLatin1(cCustomCommandDebugTypes[index].identifier);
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

void CustomCommand::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CustomCommand"));
    resize(530, 288);
    auto *content = new QHBoxLayout(this);
    content->setObjectName(QStringLiteral("horizontalLayout_3"));
    content->setContentsMargins(3, 3, 3, 3);

    auto *left = new QVBoxLayout();
    left->setObjectName(QStringLiteral("verticalLayout"));
    auto *typeRow = new QHBoxLayout();
    typeRow->setObjectName(QStringLiteral("horizontalLayout"));
    m_cbDebugType = new QComboBox(this);
    m_cbDebugType->setObjectName(QStringLiteral("cbDebugType"));
    for (int index = 0; index < int(std::size(cCustomCommandDebugTypes)); ++index)
        m_cbDebugType->addItem(QString());
    typeRow->addWidget(m_cbDebugType);
    typeRow->addStretch(1);
    left->addLayout(typeRow);
    m_lblDebugContent = new QLabel(this);
    m_lblDebugContent->setObjectName(QStringLiteral("lblDebugContent"));
    m_lblDebugContent->setWordWrap(true);
    left->addWidget(m_lblDebugContent);
    auto *sendRow = new QHBoxLayout();
    sendRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_sendDebugCommand = new QPushButton(this);
    m_sendDebugCommand->setObjectName(QStringLiteral("sendDebugCommand"));
    sendRow->addWidget(m_sendDebugCommand);
    sendRow->addStretch(1);
    left->addLayout(sendRow);

    m_swDebugTypePages = new QStackedWidget(this);
    m_swDebugTypePages->setObjectName(QStringLiteral("swDebugTypePages"));
    m_swDebugTypePages->addWidget(
        addCheckPage("pageI2C", m_selectI2CDebug, "selectI2CDebug", "label"));
    m_swDebugTypePages->addWidget(
        addCheckPage("pageReboot", m_selectRebootDebug, "selectRebootDebug", "label_2"));
    m_swDebugTypePages->addWidget(
        addCheckPage("pageVoltage", m_selectVoltageDebug, "selectVoltageDebug", "label_3"));
    m_swDebugTypePages->addWidget(
        addCheckPage("pageTrigger", m_selectTriggerDebug, "selectTriggerDebug", "label_4"));
    buildParameterPage();
    buildCustomPage();
    auto *switchHvOff = new QWidget();
    switchHvOff->setObjectName(QStringLiteral("pageSwitchHvOff"));
    m_swDebugTypePages->addWidget(switchHvOff);
    left->addWidget(m_swDebugTypePages);
    content->addLayout(left);

    auto *right = new QVBoxLayout();
    right->setObjectName(QStringLiteral("verticalLayout_2"));
    m_tbCommandOutput = new QTextBrowser(this);
    m_tbCommandOutput->setObjectName(QStringLiteral("tbCommandOutput"));
    m_tbCommandOutput->setFrameShape(QFrame::NoFrame);
    m_tbCommandOutput->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    right->addWidget(m_tbCommandOutput);
    m_btnClearOutput = new QPushButton(this);
    m_btnClearOutput->setObjectName(QStringLiteral("btnClearOutput"));
    right->addWidget(m_btnClearOutput);
    content->addLayout(right);
}

QWidget *CustomCommand::addCheckPage(const char *pageName, QCheckBox *&box, const char *boxName,
                                     const char *labelName)
{
    auto *page = new QWidget();
    page->setObjectName(QLatin1String(pageName));
    auto *layout = new QVBoxLayout(page);
    box = new QCheckBox(page);
    box->setObjectName(QLatin1String(boxName));
    layout->addWidget(box);
    auto *label = new QLabel(page);
    label->setObjectName(QLatin1String(labelName));
    label->setWordWrap(true);
    layout->addWidget(label);
    layout->addStretch(1);
    return page;
}

void CustomCommand::buildParameterPage()
{
    auto *page = new QWidget();
    page->setObjectName(QStringLiteral("pageParameter"));
    auto *layout = new QVBoxLayout(page);
    m_edtParameterDebug = new QLineEdit(page);
    m_edtParameterDebug->setObjectName(QStringLiteral("edtParameterDebug"));
    layout->addWidget(m_edtParameterDebug);
    m_gridLayout = new QGridLayout();
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    for (const auto &row : cCustomCommandParameterButtons) {
        auto *button = new QPushButton(page);
        button->setObjectName(QLatin1String(row.objectName));
        m_gridLayout->addWidget(button, row.row, row.column);
    }
    layout->addLayout(m_gridLayout);
    layout->addStretch(1);
    m_swDebugTypePages->addWidget(page);
}

void CustomCommand::buildCustomPage()
{
    auto *page = new QWidget();
    page->setObjectName(QStringLiteral("pageCustom"));
    auto *layout = new QVBoxLayout(page);
    m_lblCustomNote = new QLabel(page);
    m_lblCustomNote->setObjectName(QStringLiteral("lblCustomNote"));
    m_lblCustomNote->setWordWrap(true);
    layout->addWidget(m_lblCustomNote);
    m_edtCustom = new QLineEdit(page);
    m_edtCustom->setObjectName(QStringLiteral("edtCustom"));
    layout->addWidget(m_edtCustom);
    m_pbCustom = new QPushButton(page);
    m_pbCustom->setObjectName(QStringLiteral("pbCustom"));
    layout->addWidget(m_pbCustom);
    m_lwTemplate = new QListWidget(page);
    m_lwTemplate->setObjectName(QStringLiteral("lwTemplate"));
    m_lwTemplate->setFrameShape(QFrame::NoFrame);
    m_lwTemplate->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lwTemplate->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_lwTemplate);
    m_swDebugTypePages->addWidget(page);
}

void CustomCommand::retranslateUi()
{
    setWindowTitle(CustomCommandTranslate("DAC debug application"));
    for (int index = 0; index < int(std::size(cCustomCommandDebugTypes)); ++index)
        m_cbDebugType->setItemText(
            index, CustomCommandTranslate(cCustomCommandDebugTypes[index].itemText));
    m_lblDebugContent->setText(QString());
    m_sendDebugCommand->setText(CustomCommandTranslate("Send Debug Command"));
    QCheckBox *const boxes[] = {m_selectI2CDebug, m_selectRebootDebug, m_selectVoltageDebug,
                                m_selectTriggerDebug};
    const char *labels[] = {"label", "label_2", "label_3", "label_4"};
    for (int page = 0; page < int(std::size(cCustomCommandCheckPages)); ++page) {
        boxes[page]->setText(CustomCommandTranslate(cCustomCommandCheckPages[page].boxText));
        if (auto *label =
                m_swDebugTypePages->widget(page)->findChild<QLabel *>(QLatin1String(labels[page])))
            label->setText(CustomCommandTranslate(cCustomCommandCheckPages[page].labelText));
    }
    for (const auto &row : cCustomCommandParameterButtons) {
        if (auto *button = findChild<QPushButton *>(QLatin1String(row.objectName))) {
            button->setText(CustomCommandTranslate(row.text));
            button->setToolTip(CustomCommandTranslate(row.toolTip));
        }
    }
    m_lblCustomNote->setText(
        CustomCommandTranslate("Note: After selection of a template command, all words with "
                               "upper letters must be replaced with proper data!"));
    m_pbCustom->setText(CustomCommandTranslate("Set Custom Data"));
    m_btnClearOutput->setText(CustomCommandTranslate("Clear Output"));
}

void CustomCommand::on_sendDebugCommand_clicked()
{
    const QJsonObject request{
        {QStringLiteral("type"), DebugTypeIdentifier(m_cbDebugType->currentIndex())},
        {QStringLiteral("value"), m_lblDebugContent->text()}};
    m_message->send(request);
    insertOutput({QStringLiteral("\nSend data:"),
                  QStringLiteral("\n  %1").arg(
                      QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact)))});
}

void CustomCommand::setParameter(const QString &keyPrefix)
{
    m_lblDebugContent->setText(keyPrefix + m_edtParameterDebug->text());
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
    m_lblDebugContent->setText(m_edtCustom->text());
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
    QString text = m_edtParameterDebug->text();
    if (text.split(QLatin1Char('|'), Qt::KeepEmptyParts).size() != cCustomCommandGainFactorCount) {
        insertOutput({QStringLiteral("\nGain factors:"),
                      QStringLiteral("\n  - should separated with '|'"),
                      QStringLiteral("\n  - ordered from index 1 to 16")});
        return;
    }
    text.remove(QLatin1Char('"'));
    m_lblDebugContent->setText(CustomCommandKeyPrefix("pbSetGainFactors") + QLatin1Char('"') +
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
    m_tbCommandOutput->clear();
}

void CustomCommand::onCustomCommandChanged()
{
    const QJsonDocument document = QJsonDocument::fromJson(m_message->responseText().toUtf8());
    if (!document.isObject())
        return;
    QStringList lines{QStringLiteral("\nReceived data:")};
    const QJsonObject response = document.object();
    for (auto member = response.constBegin(); member != response.constEnd(); ++member)
        lines
            << QStringLiteral("\n  '%1' value: '%2'").arg(member.key(), member.value().toString());
    insertOutput(lines);
}

void CustomCommand::on_lwTemplate_currentTextChanged(const QString &currentText)
{
    m_edtCustom->setText(currentText);
}

void CustomCommand::on_cbDebugType_currentIndexChanged(int index)
{
    m_lblDebugContent->setText(index == cCustomCommandSwitchHvOffIndex ? QStringLiteral("1")
                                                                       : QString());
}

void CustomCommand::insertOutput(const QStringList &lines)
{
    for (const QString &line : lines)
        m_tbCommandOutput->insertPlainText(line);
}

} // namespace LayoutElements::Debug
