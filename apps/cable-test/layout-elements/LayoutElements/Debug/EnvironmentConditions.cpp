#include "EnvironmentConditions.h"

#include "ui_EnvironmentConditions.h"

#include <DacUtils/DeletedLater.h>
#include <Widgets/DeviceElementFrame.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/BindingNotificationWrapper.h>

#include <QPointer>

namespace LayoutElements::Debug {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<EnvironmentConditions>
    EnvironmentConditionsRegistration({QStringLiteral("EnvironmentConditions")});

} // namespace

EnvironmentConditions::EnvironmentConditions(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , m_bindings(DacUtils::MakeDeletedLater<Utilities::BindingNotificationWrapper>())
    , ui(std::make_unique<::Ui::EnvironmentConditions>())
{
    ui->setupUi(this);

    // 1.
    ui->lblStatus->setPixmap(QPixmap(Widgets::Frame::DeactivatedIcon()));
    ui->widgetContent->hide();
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
    ui->retranslateUi(this);
}

void EnvironmentConditions::on_btnToggle_clicked(bool checked)
{
    ui->widgetContent->setVisible(checked);
}

void EnvironmentConditions::onEnvironmentValueChanged(const QString &name, const QString &value)
{
    if (name == QLatin1String("humidity"))
        ui->lblHumidity->setText(value);
    else if (name == QLatin1String("pressure"))
        ui->lblPressure->setText(value);
    else if (name == QLatin1String("temperature"))
        ui->lblTemperature->setText(value);
    else if (name == QLatin1String("status"))
        ui->lblStatus->setPixmap(QPixmap(value == QLatin1String("success")
                                             ? Widgets::Frame::ActivatedIcon()
                                             : Widgets::Frame::ActivatedRedIcon()));
}

} // namespace LayoutElements::Debug
