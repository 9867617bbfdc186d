#include "ErrorView.h"

#include <Widgets/DeviceElementFrame.h>

#include <CommonDRELM/DAC/DacErrorInformation.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ErrorView"));
    resize(251, 197);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(3, 3, 3, 3);
    auto *captionRow = new QHBoxLayout();
    captionRow->setObjectName(QStringLiteral("horizontalLayout"));
    m_lblCaption = Widgets::Frame::BoldLabel(this, "lblCaption", font().pointSize());
    m_lblStatus = new QLabel(this);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    captionRow->addWidget(m_lblCaption, 1);
    captionRow->addWidget(m_lblStatus);
    layout->addLayout(captionRow);
    auto *buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayoutButtons"));
    m_btnRead = new QPushButton(this);
    m_btnRead->setObjectName(QStringLiteral("btnRead"));
    m_btnClear = new QPushButton(this);
    m_btnClear->setObjectName(QStringLiteral("btnClear"));
    buttons->addWidget(m_btnRead);
    buttons->addWidget(m_btnClear);
    layout->addLayout(buttons);
    m_plainTextEdit = new QPlainTextEdit(this);
    m_plainTextEdit->setObjectName(QStringLiteral("plainTextEdit"));
    layout->addWidget(m_plainTextEdit);
    retranslateUi();
    QMetaObject::connectSlotsByName(this);

    m_lblStatus->setPixmap(QPixmap(Widgets::Frame::DeactivatedIcon()));
    m_message = std::make_unique<Widgets::Frame::ProtocolMessage>(
        Widgets::Frame::ProtocolPath(*this, QStringLiteral("get_error")), this,
        [this] { onErrorChanged(); });
}

ErrorView::~ErrorView() = default;

void ErrorView::retranslateUi()
{
    m_lblCaption->setText(QCoreApplication::translate("ErrorView", "Error View"));
    // The label already holds no text, so the icon stays.
    m_lblStatus->setText(QString());
    m_btnRead->setText(QCoreApplication::translate("ErrorView", "Request"));
    m_btnClear->setText(QCoreApplication::translate("ErrorView", "Clear messages"));
}

void ErrorView::on_btnRead_clicked()
{
    m_lblStatus->setPixmap(QPixmap(Widgets::Frame::DeactivatedIcon()));
    m_message->send(QJsonObject());
}

void ErrorView::on_btnClear_clicked()
{
    m_plainTextEdit->clear();
}

void ErrorView::onErrorChanged()
{
    qint64 timestamp = 0;
    uint detail = 0;
    const auto identification = CommonDRELM::DAC::utils::ParseDacErrorInformation(
        m_message->responseText(), &timestamp, &detail);
    m_plainTextEdit->appendPlainText(
        CommonDRELM::DAC::utils::GetErrorStringForDacErrorIdentification(identification, timestamp,
                                                                         detail));
}

} // namespace LayoutElements::Debug
