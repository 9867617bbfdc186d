#include "ConnectionEditorPdApplication.h"

#include "ui_ConnectionEditorPdApplication.h"

#include <CommonDRELM/Widgets/PdDetectorImages.h>

namespace CommonDRELM::Widgets::Connection {

ConnectionEditorPdApplication::ConnectionEditorPdApplication(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &classIdentification, const QString &seriesIdentification, QWidget *parent)
    : NetworkConnectionEditor(context, classIdentification, seriesIdentification, parent)
    , m_form(std::make_unique<Ui::ConnectionEditorPdApplication>())
{
    m_form->setupUi(this);
    for (QLineEdit *edit : {m_form->edtIpAddress, m_form->edtPort, m_form->edtConnectionTimeout})
        connect(edit, &QLineEdit::returnPressed, m_form->btnConnect, &QPushButton::click);
    initializeEditor({m_form->edtIpAddress, m_form->edtPort, m_form->edtConnectionTimeout,
                      m_form->btnConnect, m_form->horizontalLayoutUpnpSsdp},
                     FallbackConnectionTimeout, QStringLiteral("zelvik"), &DeviceText,
                     &DeviceImage);
}

ConnectionEditorPdApplication::~ConnectionEditorPdApplication() = default;

void ConnectionEditorPdApplication::on_btnConnect_clicked()
{
    connectClicked();
}

void ConnectionEditorPdApplication::on_edtIpAddress_textChanged(const QString &text)
{
    connectionTextChanged(text, m_form->edtPort->text());
}

void ConnectionEditorPdApplication::on_edtPort_textChanged(const QString &text)
{
    connectionTextChanged(m_form->edtIpAddress->text(), text);
}

void ConnectionEditorPdApplication::retranslateUi()
{
    retranslateKeepingEntries([this] { m_form->retranslateUi(this); });
}

QString ConnectionEditorPdApplication::DeviceText(const QString &identification,
                                                  const QHostAddress &address, const int &)
{
    const QString text = IdentificationField(identification, 1).isEmpty()
                             ? tr("Unknown Zelvik device with serial #%1 (IP: %2)")
                             : tr("Zelvik device with serial #%1 (IP: %2)");
    return text.arg(IdentificationField(identification, 0), address.toString());
}

QPixmap ConnectionEditorPdApplication::DeviceImage(const QString &identification)
{
    return QPixmap(PdDetectorImagePath(
        Hardware::utils::HousingTypeFromString(IdentificationField(identification, 1)),
        !IdentificationField(identification, 2).isEmpty()));
}

} // namespace CommonDRELM::Widgets::Connection
