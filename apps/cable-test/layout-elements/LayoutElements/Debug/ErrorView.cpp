#include "ErrorView.h"

#include "ui_ErrorView.h"

#include <Widgets/DeviceElementFrame.h>

#include <CommonDRELM/DAC/DacErrorInformation.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace LayoutElements::Debug {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<ErrorView>
    ErrorViewRegistration({QStringLiteral("ErrorView")});

} // namespace

ErrorView::ErrorView(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                     const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , ui(std::make_unique<::Ui::ErrorView>())
{
    ui->setupUi(this);
    ui->lblStatus->setPixmap(QPixmap(Widgets::Frame::DeactivatedIcon()));
    m_message = std::make_unique<Widgets::Frame::ProtocolMessage>(
        Widgets::Frame::ProtocolPath(*this, QStringLiteral("get_error")), this,
        [this] { onErrorChanged(); });
}

ErrorView::~ErrorView() = default;

void ErrorView::retranslateUi()
{
    ui->retranslateUi(this);
}

void ErrorView::on_btnRead_clicked()
{
    ui->lblStatus->setPixmap(QPixmap(Widgets::Frame::DeactivatedIcon()));
    m_message->send(QJsonObject());
}

void ErrorView::on_btnClear_clicked()
{
    ui->plainTextEdit->clear();
}

void ErrorView::onErrorChanged()
{
    qint64 timestamp = 0;
    uint detail = 0;
    const auto identification = CommonDRELM::DAC::utils::ParseDacErrorInformation(
        m_message->responseText(), &timestamp, &detail);
    ui->plainTextEdit->appendPlainText(
        CommonDRELM::DAC::utils::GetErrorStringForDacErrorIdentification(identification, timestamp,
                                                                         detail));
}

} // namespace LayoutElements::Debug
