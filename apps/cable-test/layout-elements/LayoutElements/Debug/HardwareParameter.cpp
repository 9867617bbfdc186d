#include "HardwareParameter.h"

#include <Widgets/DeviceElementFrame.h>
#include <Widgets/RegisterManipulation.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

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

// Caption and value labels of the grid: row, column and object name; value labels start
// "unknown".
struct HardwareGridLabel
{
    int row;
    int column;
    const char *name;
    const char *text; // null for a value label
    int columnSpan;
};

const HardwareGridLabel cHardwareGridLabels[] = {
    {0, 0, "lblAdcResolutionCaption", QT_TRANSLATE_NOOP("HardwareParameter", "ADC Resolution:"), 1},
    {0, 1, "lblAdcResolution", nullptr, 1},
    {0, 2, "lblSampleRateCaption", QT_TRANSLATE_NOOP("HardwareParameter", "Sample Rate:"), 1},
    {0, 3, "lblSampleRate", nullptr, 1},
    {0, 4, "lblMaximumHvCaption", QT_TRANSLATE_NOOP("HardwareParameter", "Max. HV:"), 1},
    {0, 5, "lblMaximumHv", nullptr, 1},
    {1, 0, "lblSoftwareVersionCaption", QT_TRANSLATE_NOOP("HardwareParameter", "Software Version:"),
     1},
    {1, 1, "lblSoftwareVersion", nullptr, 1},
    {1, 2, "lblFpgaVersionCaption", QT_TRANSLATE_NOOP("HardwareParameter", "FPGA Version:"), 1},
    {1, 3, "lblFpgaVersion", nullptr, 1},
    {1, 4, "lblMaximumSampleTimeCaption",
     QT_TRANSLATE_NOOP("HardwareParameter", "Max. sample time:"), 1},
    {1, 5, "lblMaximumSampleTime", nullptr, 1},
    {2, 0, "lblGainIndexRangeCaption", QT_TRANSLATE_NOOP("HardwareParameter", "Gain index range:"),
     1},
    {2, 1, "lblGainIndexRange", nullptr, 1},
    {2, 2, "lblFrequenciesCaption", QT_TRANSLATE_NOOP("HardwareParameter", "Filterfrequencies:"),
     1},
    {2, 3, "lblFrequencies", nullptr, 2},
    {3, 0, "lblGainFactorCaption", QT_TRANSLATE_NOOP("HardwareParameter", "Gain index selection:"),
     1},
    {3, 2, "lblGainFactor", nullptr, 1}};

} // namespace

HardwareParameter::HardwareParameter(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                     const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
{
    setupForm();
    showStatus(Widgets::Frame::DeactivatedIcon());
    m_widgetContent->hide();

    m_cbRequestId->addItem(HardwareParameterText("All"));
    for (const QString &identifier : Identifiers())
        m_cbRequestId->addItem(HardwareParameterDisplayName(identifier), RequestText(identifier));

    fillHandlers();

    const QString path =
        Widgets::Frame::ProtocolPath(*this, QStringLiteral("get_hardware_parameter"));
    const QPointer<HardwareParameter> self(this);
    m_message = std::make_unique<Widgets::Frame::ProtocolMessage>(path, this, [self] {
        if (self)
            self->onHardwareParameterChanged();
    });

    m_verticalLayoutRegisterManipulation->addWidget(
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

QHBoxLayout *HardwareParameter::CaptionRow(QWidget *element, const char *defaultName,
                                           const int &margin, QLabel *&caption)
{
    if (element->objectName().isEmpty())
        element->setObjectName(QLatin1String(defaultName));
    auto *verticalLayout = new QVBoxLayout(element);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(margin, margin, margin, margin);
    auto *row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayoutCaption"));
    caption = Widgets::Frame::BoldLabel(element, "lblCaption", element->font().pointSize());
    row->addWidget(caption, 1);
    verticalLayout->addLayout(row);
    return row;
}

void HardwareParameter::setupForm()
{
    QHBoxLayout *caption = CaptionRow(this, "HardwareParameter", 0, m_lblCaption);
    m_btnToggle = new QPushButton(this);
    m_btnToggle->setObjectName(QStringLiteral("btnToggle"));
    m_btnToggle->setCheckable(true);
    m_btnToggle->setFlat(true);
    m_lblStatus = new QLabel(this);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    caption->addWidget(m_btnToggle);
    caption->addWidget(m_lblStatus);
    auto *verticalLayout = static_cast<QVBoxLayout *>(layout());

    m_widgetContent = new QWidget(this);
    m_widgetContent->setObjectName(QStringLiteral("widgetContent"));
    auto *content = new QVBoxLayout(m_widgetContent);
    content->setObjectName(QStringLiteral("verticalLayoutContent"));
    content->setContentsMargins(0, 0, 0, 0);

    auto *requestRow = new QHBoxLayout();
    requestRow->setObjectName(QStringLiteral("horizontalLayout"));
    m_lblHardwareRequestSelection = new QLabel(m_widgetContent);
    m_lblHardwareRequestSelection->setObjectName(QStringLiteral("lblHardwareRequestSelection"));
    m_cbRequestId = new QComboBox(m_widgetContent);
    m_cbRequestId->setObjectName(QStringLiteral("cbRequestId"));
    m_btnSend = new QPushButton(m_widgetContent);
    m_btnSend->setObjectName(QStringLiteral("btnSend"));
    requestRow->addWidget(m_lblHardwareRequestSelection);
    requestRow->addWidget(m_cbRequestId);
    requestRow->addWidget(m_btnSend);
    content->addLayout(requestRow);

    m_gridLayout = new QGridLayout();
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    const QMargins margins = m_gridLayout->contentsMargins();
    m_gridLayout->setContentsMargins(margins.left(), 0, margins.right(), 0);
    for (const HardwareGridLabel &entry : cHardwareGridLabels) {
        auto *label = new QLabel(m_widgetContent);
        label->setObjectName(QLatin1String(entry.name));
        m_labels.insert(label->objectName(), label);
        m_gridLayout->addWidget(label, entry.row, entry.column, 1, entry.columnSpan);
    }
    m_sbGainFactorSelection = new QSpinBox(m_widgetContent);
    m_sbGainFactorSelection->setObjectName(QStringLiteral("sbGainFactorSelection"));
    m_sbGainFactorSelection->setRange(0, 99);
    m_gridLayout->addWidget(m_sbGainFactorSelection, 3, 1);
    QLabel *gainFactor = m_labels.value(QStringLiteral("lblGainFactor"));
    gainFactor->setMinimumWidth(75);
    gainFactor->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    content->addLayout(m_gridLayout);

    m_verticalLayoutRegisterManipulation = new QVBoxLayout();
    m_verticalLayoutRegisterManipulation->setObjectName(
        QStringLiteral("verticalLayoutRegisterManipulation"));
    content->addLayout(m_verticalLayoutRegisterManipulation);
    verticalLayout->addWidget(m_widgetContent);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void HardwareParameter::fillHandlers()
{
    const auto label = [this](const char *name) { return m_labels.value(QLatin1String(name)); };
    m_handlers[QStringLiteral("adc_resolution")] = [label](const QJsonValue &value) {
        const qint64 bits = HardwareParameter::WholeNumber(value);
        if (bits > 0)
            label("lblAdcResolution")->setText(HardwareParameterText("%1 bits").arg(bits));
    };
    m_handlers[QStringLiteral("adc_sample_frequency")] = HardwarePrefixedValueHandler(
        label("lblSampleRate"), QT_TRANSLATE_NOOP("HardwareParameter", "%1 %2Hz"),
        HardwarePositiveWholeNumberText);
    m_handlers[QStringLiteral("maximum_high_voltage")] = HardwarePrefixedValueHandler(
        label("lblMaximumHv"), QT_TRANSLATE_NOOP("HardwareParameter", "%1 %2V"),
        [](const QJsonValue &value) {
            const double voltage = HardwareNumber(value);
            return voltage > 0 ? QString::number(voltage, 'g', 6) : QString();
        });
    m_handlers[QStringLiteral("maximum_sample_time")] = HardwarePrefixedValueHandler(
        label("lblMaximumSampleTime"), QT_TRANSLATE_NOOP("HardwareParameter", "%1 %2s"),
        HardwarePositiveWholeNumberText);
    m_handlers[QStringLiteral("filter_frequencies")] = [label](const QJsonValue &value) {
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
            label("lblFrequencies")
                ->setText(HardwareParameterText("HP: %1 %2Hz LP: %3 %4Hz")
                              .arg(QString::number(highPass),
                                   object.value(QLatin1String("si_prefix_high_pass")).toString(),
                                   QString::number(lowPass),
                                   object.value(QLatin1String("si_prefix_low_pass")).toString()));
    };
    m_handlers[QStringLiteral("gain_index_range")] = [this, label](const QJsonValue &value) {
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
        label("lblGainIndexRange")
            ->setText(HardwareParameterText("from %1 to %2")
                          .arg(QString::number(minimum), QString::number(maximum)));
        m_sbGainFactorSelection->setRange(int(minimum), int(maximum));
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
        on_sbGainFactorSelection_valueChanged(m_sbGainFactorSelection->value());
    };
    m_handlers[QStringLiteral("software_version")] = [label](const QJsonValue &value) {
        const QJsonObject object = value.toObject();
        const auto show = [&](const char *member, const char *name) {
            if (!object.contains(QLatin1String(member)))
                return;
            const QJsonValue text = object.value(QLatin1String(member));
            label(name)->setText(text.isString() ? text.toString()
                                                 : HardwareParameterText("unknown"));
        };
        show("device_software", "lblSoftwareVersion");
        show("fpga", "lblFpgaVersion");
    };
    m_handlers[QStringLiteral("status")] = [this](const QJsonValue &value) {
        showStatus(value.toString() == QLatin1String("success")
                       ? Widgets::Frame::ActivatedIcon()
                       : Widgets::Frame::ActivatedRedIcon());
    };
}

void HardwareParameter::showStatus(const QString &icon)
{
    m_lblStatus->setPixmap(QPixmap(icon));
}

void HardwareParameter::on_btnSend_clicked()
{
    showStatus(Widgets::Frame::DeactivatedIcon());
    // Each write returns once its update is done, so the requests reach the set in order.
    const QString path = m_message->getPath();
    if (m_cbRequestId->currentText() == HardwareParameterText("All")) {
        for (const QString &identifier : Identifiers())
            Widgets::Frame::WriteValue(path, QVariant(RequestText(identifier)));
        return;
    }
    const QVariant data = m_cbRequestId->currentData();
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
    QLabel *label = m_labels.value(QStringLiteral("lblGainFactor"));
    const auto found = m_gainFactors.constFind(selectedValue);
    label->setText(found == m_gainFactors.constEnd()
                       ? HardwareParameterText("unknown")
                       : HardwareParameterText("%1").arg(found.value(), 0, 'f', 6));
}

void HardwareParameter::on_btnToggle_clicked(bool checked)
{
    m_widgetContent->setVisible(checked);
}

void HardwareParameter::retranslateUi()
{
    setWindowTitle(HardwareParameterText("Form"));
    m_lblCaption->setText(HardwareParameterText("Hardware parameter"));
    m_btnToggle->setText(HardwareParameterText("Show / Hide"));
    m_lblHardwareRequestSelection->setText(HardwareParameterText("Select parameter:"));
    m_btnSend->setText(HardwareParameterText("Send"));
    for (const HardwareGridLabel &entry : cHardwareGridLabels)
        m_labels.value(QLatin1String(entry.name))
            ->setText(HardwareParameterText(entry.text ? entry.text : "unknown"));
    // The status label keeps its icon: it has no text of its own.
    if (m_cbRequestId->count() > 0) {
        m_cbRequestId->setItemText(0, HardwareParameterText("All"));
        for (int item = 1; item < m_cbRequestId->count() && item <= Identifiers().size(); ++item)
            m_cbRequestId->setItemText(item,
                                       HardwareParameterDisplayName(Identifiers().at(item - 1)));
    }
}

} // namespace LayoutElements::Debug
