#include "EnvironmentConditions.h"

#include <DacUtils/DeletedLater.h>
#include <Widgets/DeviceElementFrame.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/BindingNotificationWrapper.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace LayoutElements::Debug {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<EnvironmentConditions>
    EnvironmentConditionsRegistration({QStringLiteral("EnvironmentConditions")});

QString EnvironmentTranslate(const char *text)
{
    return QCoreApplication::translate("EnvironmentConditions", text);
}

QLabel *EnvironmentLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

EnvironmentConditions::EnvironmentConditions(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , m_bindings(DacUtils::MakeDeletedLater<Utilities::BindingNotificationWrapper>())
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("EnvironmentConditions"));
    resize(233, 102);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(3, 3, 3, 3);
    auto *captionRow = new QHBoxLayout();
    captionRow->setObjectName(QStringLiteral("horizontalLayoutCaption"));
    m_lblCaption = Widgets::Frame::BoldLabel(this, "lblCaption", font().pointSize());
    m_btnToggle = new QPushButton(this);
    m_btnToggle->setObjectName(QStringLiteral("btnToggle"));
    m_btnToggle->setFlat(true);
    m_btnToggle->setCheckable(true);
    m_lblStatus = EnvironmentLabel(this, "lblStatus");
    captionRow->addWidget(m_lblCaption, 1);
    captionRow->addWidget(m_btnToggle);
    captionRow->addWidget(m_lblStatus);
    layout->addLayout(captionRow);

    m_widgetContent = new QWidget(this);
    m_widgetContent->setObjectName(QStringLiteral("widgetContent"));
    auto *content = new QVBoxLayout(m_widgetContent);
    content->setObjectName(QStringLiteral("verticalLayoutContent"));
    content->setContentsMargins(0, 0, 0, 0);
    auto *results = new QVBoxLayout();
    results->setObjectName(QStringLiteral("verticalLayoutEnvironmentResults"));
    const auto addRow = [this, results](const char *rowName, QLabel *&caption,
                                        const char *captionName, QLabel *&value,
                                        const char *valueName) {
        auto *row = new QHBoxLayout();
        row->setObjectName(QLatin1String(rowName));
        caption = EnvironmentLabel(m_widgetContent, captionName);
        value = EnvironmentLabel(m_widgetContent, valueName);
        row->addWidget(caption);
        row->addWidget(value);
        row->addStretch(1);
        results->addLayout(row);
    };
    addRow("horizontalLayoutPressure", m_lblPressureCaption, "lblPressureCaption", m_lblPressure,
           "lblPressure");
    addRow("horizontalLayoutHumidity", m_lblHumidityCaption, "lblHumidityCaption", m_lblHumidity,
           "lblHumidity");
    addRow("horizontalLayoutTemperature", m_lblTemperatureCaption, "lblTemperatureCaption",
           m_lblTemperature, "lblTemperature");
    content->addLayout(results);
    layout->addWidget(m_widgetContent);
    layout->addStretch(1);
    retranslateUi();
    QMetaObject::connectSlotsByName(this);

    // 1.
    m_lblStatus->setPixmap(QPixmap(Widgets::Frame::DeactivatedIcon()));
    m_widgetContent->hide();
    // 2. and 3.
    const QString path = Widgets::Frame::getResponseContextPath(*this, Shared::GuiContexts::Modules,
                                                                "environment_status", "%1");
    const QPointer<EnvironmentConditions> self(this);
    for (const QString &name : {QStringLiteral("humidity"), QStringLiteral("pressure"),
                                QStringLiteral("temperature"), QStringLiteral("status")})
        m_bindings->addIdentifiedBinding<QString>(
            name,
            [self](const QString &changed, const QString &value) {
                if (self)
                    self->onEnvironmentValueChanged(changed, value);
            },
            path.arg(name));
}

EnvironmentConditions::~EnvironmentConditions() = default;

void EnvironmentConditions::retranslateUi()
{
    m_lblCaption->setText(EnvironmentTranslate("Environment conditions"));
    m_btnToggle->setText(EnvironmentTranslate("Show/Hide"));
    // The label already holds no text, so the icon stays.
    m_lblStatus->setText(QString());
    m_lblPressureCaption->setText(EnvironmentTranslate("Pressure:"));
    m_lblPressure->setText(EnvironmentTranslate("0 Pa"));
    m_lblHumidityCaption->setText(EnvironmentTranslate("Humidity:"));
    m_lblHumidity->setText(EnvironmentTranslate("0 %"));
    m_lblTemperatureCaption->setText(EnvironmentTranslate("Temperature:"));
    m_lblTemperature->setText(EnvironmentTranslate("0 °C"));
}

void EnvironmentConditions::on_btnToggle_clicked(bool checked)
{
    m_widgetContent->setVisible(checked);
}

void EnvironmentConditions::onEnvironmentValueChanged(const QString &name, const QString &value)
{
    if (name == QLatin1String("humidity"))
        m_lblHumidity->setText(value);
    else if (name == QLatin1String("pressure"))
        m_lblPressure->setText(value);
    else if (name == QLatin1String("temperature"))
        m_lblTemperature->setText(value);
    else if (name == QLatin1String("status"))
        m_lblStatus->setPixmap(QPixmap(value == QLatin1String("success")
                                           ? Widgets::Frame::ActivatedIcon()
                                           : Widgets::Frame::ActivatedRedIcon()));
}

} // namespace LayoutElements::Debug
