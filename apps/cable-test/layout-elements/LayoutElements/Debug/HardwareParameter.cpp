#include "HardwareParameter.h"

#include "ui_HardwareParameter.h"

#include <Widgets/DeviceElementFrame.h>
#include <Widgets/RegisterManipulation.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <cmath>
#include <limits>

namespace LayoutElements::Debug {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<HardwareParameter>
    HardwareParameterRegistration({QStringLiteral("HardwareParameter")});

const char *const cHardwareParameterContext = "HardwareParameter";

QString HardwareParameterText(const char *text)
{
    return QCoreApplication::translate(cHardwareParameterContext, text);
}

// Display names in the order of the identifiers.
QString HardwareParameterDisplayName(const QString &identifier)
{
    static const QMap<QString, const char *> names{
        {QStringLiteral("adc_resolution"),
         QT_TRANSLATE_NOOP("HardwareParameter", "ADC resolution")},
        {QStringLiteral("adc_sample_frequency"),
         QT_TRANSLATE_NOOP("HardwareParameter", "ADC sample rate")},
        {QStringLiteral("gain_value_factors"),
         QT_TRANSLATE_NOOP("HardwareParameter", "Gain value factors")},
        {QStringLiteral("software_version"),
         QT_TRANSLATE_NOOP("HardwareParameter", "Software versions")},
        {QStringLiteral("gain_index_range"),
         QT_TRANSLATE_NOOP("HardwareParameter", "Gain index range")},
        {QStringLiteral("filter_frequencies"),
         QT_TRANSLATE_NOOP("HardwareParameter", "Filter frequencies")},
        {QStringLiteral("maximum_high_voltage"),
         QT_TRANSLATE_NOOP("HardwareParameter", "Maximum High voltage")},
        {QStringLiteral("maximum_sample_time"),
         QT_TRANSLATE_NOOP("HardwareParameter", "Maximum Sample time")}};
    const auto found = names.constFind(identifier);
    return found == names.constEnd() ? identifier : HardwareParameterText(found.value());
}

double HardwareNumber(const QJsonValue &value)
{
    return value.isDouble() ? value.toDouble() : -1.0;
}

bool HardwareHasMembers(const QJsonObject &object, const QStringList &names)
{
    for (const QString &name : names) {
        if (!object.contains(name))
            return false;
    }
    return true;
}

// A label "<number> <prefix><unit>" of an object with "value" and "si_prefix"; the number text
// is empty for a value the label does not take.
std::function<void(const QJsonValue &)>
HardwarePrefixedValueHandler(QLabel *label, const char *format,
                             const std::function<QString(const QJsonValue &)> &number)
{
    return [label, format, number](const QJsonValue &value) {
        const QJsonObject object = value.toObject();
        if (!HardwareHasMembers(object, {QStringLiteral("value"), QStringLiteral("si_prefix")}))
            return;
        const QString text = number(object.value(QLatin1String("value")));
        if (!text.isEmpty())
            label->setText(HardwareParameterText(format).arg(
                text, object.value(QLatin1String("si_prefix")).toString()));
    };
}

QString HardwarePositiveWholeNumberText(const QJsonValue &value)
{
    const qint64 number = HardwareParameter::WholeNumber(value);
    return number > 0 ? QString::number(number) : QString();
}

} // namespace

HardwareParameter::HardwareParameter(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                     const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , ui(std::make_unique<::Ui::HardwareParameter>())
{
    ui->setupUi(this);
    showStatus(Widgets::Frame::DeactivatedIcon());
    ui->widgetContent->hide();

    ui->cbRequestId->addItem(HardwareParameterText("All"));
    for (const QString &identifier : Identifiers())
        ui->cbRequestId->addItem(HardwareParameterDisplayName(identifier), RequestText(identifier));

    fillHandlers();

    const QString path =
        Widgets::Frame::ProtocolPath(*this, QStringLiteral("get_hardware_parameter"));
    const QPointer<HardwareParameter> self(this);
    m_message = std::make_unique<Widgets::Frame::ProtocolMessage>(path, this, [self] {
        if (self)
            self->onHardwareParameterChanged();
    });

    ui->verticalLayoutRegisterManipulation->addWidget(
        new Widgets::RegisterManipulation(context, getDeviceIdentification(), nullptr));

    onHardwareParameterChanged();
}

HardwareParameter::~HardwareParameter() = default;

const QStringList &HardwareParameter::Identifiers()
{
    static const QStringList identifiers{
        QStringLiteral("adc_resolution"),       QStringLiteral("adc_sample_frequency"),
        QStringLiteral("gain_value_factors"),   QStringLiteral("software_version"),
        QStringLiteral("gain_index_range"),     QStringLiteral("filter_frequencies"),
        QStringLiteral("maximum_high_voltage"), QStringLiteral("maximum_sample_time")};
    return identifiers;
}

QString HardwareParameter::RequestText(const QString &identifier)
{
    static const QString pattern =
        QString::fromUtf8(QJsonDocument(QJsonObject{{QString(), QStringLiteral("%1")}})
                              .toJson(QJsonDocument::Compact));
    return QString(pattern).replace(QStringLiteral("%1"), identifier);
}

qint64 HardwareParameter::WholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return -1;
    const double number = value.toDouble();
    return std::trunc(number) == number && std::abs(number) <= 9.0e15 ? qint64(number) : -1;
}

void HardwareParameter::fillHandlers()
{
    m_handlers[QStringLiteral("adc_resolution")] = [this](const QJsonValue &value) {
        const qint64 bits = HardwareParameter::WholeNumber(value);
        if (bits > 0)
            ui->lblAdcResolution->setText(HardwareParameterText("%1 bits").arg(bits));
    };
    m_handlers[QStringLiteral("adc_sample_frequency")] = HardwarePrefixedValueHandler(
        ui->lblSampleRate, QT_TRANSLATE_NOOP("HardwareParameter", "%1 %2Hz"),
        HardwarePositiveWholeNumberText);
    m_handlers[QStringLiteral("maximum_high_voltage")] = HardwarePrefixedValueHandler(
        ui->lblMaximumHv, QT_TRANSLATE_NOOP("HardwareParameter", "%1 %2V"),
        [](const QJsonValue &value) {
            const double voltage = HardwareNumber(value);
            return voltage > 0 ? QString::number(voltage, 'g', 6) : QString();
        });
    m_handlers[QStringLiteral("maximum_sample_time")] = HardwarePrefixedValueHandler(
        ui->lblMaximumSampleTime, QT_TRANSLATE_NOOP("HardwareParameter", "%1 %2s"),
        HardwarePositiveWholeNumberText);
    m_handlers[QStringLiteral("filter_frequencies")] = [this](const QJsonValue &value) {
        const QJsonObject object = value.toObject();
        if (!HardwareHasMembers(object, {QStringLiteral("high_pass_frequency"),
                                         QStringLiteral("low_pass_frequency"),
                                         QStringLiteral("si_prefix_high_pass"),
                                         QStringLiteral("si_prefix_low_pass")}))
            return;
        const qint64 highPass =
            HardwareParameter::WholeNumber(object.value(QLatin1String("high_pass_frequency")));
        const qint64 lowPass =
            HardwareParameter::WholeNumber(object.value(QLatin1String("low_pass_frequency")));
        if (highPass >= 0 && lowPass >= 0)
            ui->lblFrequencies->setText(
                HardwareParameterText("HP: %1 %2Hz LP: %3 %4Hz")
                    .arg(QString::number(highPass),
                         object.value(QLatin1String("si_prefix_high_pass")).toString(),
                         QString::number(lowPass),
                         object.value(QLatin1String("si_prefix_low_pass")).toString()));
    };
    m_handlers[QStringLiteral("gain_index_range")] = [this](const QJsonValue &value) {
        const QJsonObject object = value.toObject();
        if (!HardwareHasMembers(object, {QStringLiteral("minimum_gain_index"),
                                         QStringLiteral("maximum_gain_index")}))
            return;
        const qint64 minimum =
            HardwareParameter::WholeNumber(object.value(QLatin1String("minimum_gain_index")));
        const qint64 maximum =
            HardwareParameter::WholeNumber(object.value(QLatin1String("maximum_gain_index")));
        if (minimum < 0 || maximum < minimum || maximum > std::numeric_limits<int>::max())
            return;
        ui->lblGainIndexRange->setText(
            HardwareParameterText("from %1 to %2")
                .arg(QString::number(minimum), QString::number(maximum)));
        ui->sbGainFactorSelection->setRange(int(minimum), int(maximum));
        on_sbGainFactorSelection_valueChanged(int(minimum));
    };
    m_handlers[QStringLiteral("gain_value_factors")] = [this](const QJsonValue &value) {
        const QJsonObject object = value.toObject();
        if (object.isEmpty())
            return;
        for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
            bool whole = false;
            const int index = member.key().toInt(&whole, 10);
            const double factor = HardwareNumber(member.value());
            if (whole && index >= 0 && factor > 0)
                m_gainFactors.insert(index, factor);
        }
        on_sbGainFactorSelection_valueChanged(ui->sbGainFactorSelection->value());
    };
    m_handlers[QStringLiteral("software_version")] = [this](const QJsonValue &value) {
        const QJsonObject object = value.toObject();
        const auto show = [&](const char *member, QLabel *label) {
            if (!object.contains(QLatin1String(member)))
                return;
            const QJsonValue text = object.value(QLatin1String(member));
            label->setText(text.isString() ? text.toString() : HardwareParameterText("unknown"));
        };
        show("device_software", ui->lblSoftwareVersion);
        show("fpga", ui->lblFpgaVersion);
    };
    m_handlers[QStringLiteral("status")] = [this](const QJsonValue &value) {
        showStatus(value.toString() == QLatin1String("success")
                       ? Widgets::Frame::ActivatedIcon()
                       : Widgets::Frame::ActivatedRedIcon());
    };
}

void HardwareParameter::showStatus(const QString &icon)
{
    ui->lblStatus->setPixmap(QPixmap(icon));
}

void HardwareParameter::on_btnSend_clicked()
{
    showStatus(Widgets::Frame::DeactivatedIcon());
    // Each write returns once its update is done, so the requests reach the set in order.
    const QString path = m_message->getPath();
    if (ui->cbRequestId->currentText() == HardwareParameterText("All")) {
        for (const QString &identifier : Identifiers())
            Widgets::Frame::WriteValue(path, QVariant(RequestText(identifier)));
        return;
    }
    const QVariant data = ui->cbRequestId->currentData();
    if (data.isValid() && data.canConvert<QString>())
        Widgets::Frame::WriteValue(path, QVariant(data.toString()));
}

void HardwareParameter::onHardwareParameterChanged()
{
    const QJsonDocument document = QJsonDocument::fromJson(m_message->responseText().toUtf8());
    if (!document.isObject())
        return;
    const QJsonObject response = document.object();
    for (auto member = response.constBegin(); member != response.constEnd(); ++member) {
        const auto handler = m_handlers.find(member.key());
        if (handler != m_handlers.end())
            handler->second(member.value());
    }
}

void HardwareParameter::on_sbGainFactorSelection_valueChanged(int selectedValue)
{
    const auto found = m_gainFactors.constFind(selectedValue);
    ui->lblGainFactor->setText(found == m_gainFactors.constEnd()
                                   ? HardwareParameterText("unknown")
                                   : HardwareParameterText("%1").arg(found.value(), 0, 'f', 6));
}

void HardwareParameter::on_btnToggle_clicked(bool checked)
{
    ui->widgetContent->setVisible(checked);
}

void HardwareParameter::retranslateUi()
{
    ui->retranslateUi(this);
    // The status label keeps its icon: it has no text of its own.
    if (ui->cbRequestId->count() > 0) {
        ui->cbRequestId->setItemText(0, HardwareParameterText("All"));
        for (int item = 1; item < ui->cbRequestId->count() && item <= Identifiers().size(); ++item)
            ui->cbRequestId->setItemText(item,
                                         HardwareParameterDisplayName(Identifiers().at(item - 1)));
    }
}

} // namespace LayoutElements::Debug
