#include "ConnectionEditorDacApplication.h"

#include "ui_ConnectionEditorDacApplication.h"

namespace CommonDRELM::Widgets::Connection {

ConnectionEditorDacApplication::ConnectionEditorDacApplication(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &classIdentification, const QString &seriesIdentification, QWidget *parent)
    : NetworkConnectionEditor(context, classIdentification, seriesIdentification, parent)
    , m_form(std::make_unique<Ui::ConnectionEditorDacApplication>())
{
    m_form->setupUi(this);
    for (QLineEdit *edit : {m_form->edtIpAddress, m_form->edtPort, m_form->edtConnectionTimeout})
        connect(edit, &QLineEdit::returnPressed, m_form->btnConnect, &QPushButton::click);
    initializeEditor({m_form->edtIpAddress, m_form->edtPort, m_form->edtConnectionTimeout,
                      m_form->btnConnect, m_form->horizontalLayoutUpnpSsdp},
                     FallbackConnectionTimeout, QStringLiteral("dac"), &DeviceText, &DeviceImage);
}

ConnectionEditorDacApplication::~ConnectionEditorDacApplication() = default;

void ConnectionEditorDacApplication::on_btnConnect_clicked()
{
    connectClicked();
}

void ConnectionEditorDacApplication::on_edtIpAddress_textChanged(const QString &text)
{
    connectionTextChanged(text, m_form->edtPort->text());
}

void ConnectionEditorDacApplication::on_edtPort_textChanged(const QString &text)
{
    connectionTextChanged(m_form->edtIpAddress->text(), text);
}

void ConnectionEditorDacApplication::retranslateUi()
{
    retranslateKeepingEntries([this] { m_form->retranslateUi(this); });
}

QString ConnectionEditorDacApplication::DeviceText(const QString &identification,
                                                   const QHostAddress &address, const int &)
{
    return tr("%1 device with serial #%2 (IP: %3)")
        .arg(IdentificationField(identification, 1), IdentificationField(identification, 0),
             address.toString());
}

QPixmap ConnectionEditorDacApplication::DeviceImage(const QString &identification)
{
    // Longer codes first: a code must not be found inside a longer one.
    static const struct
    {
        const char *code;
        const char *image;
    } models[] = {{"T300", "dac_device_series5.png"},
                  {"T180", "dac_device_series4.png"},
                  {"T60", "dac_device_series3_small.png"},
                  {"T40", "dac_device_series2_small.png"},
                  {"T30", "dac_device_series1_small.png"}};
    const QString model = IdentificationField(identification, 1);
    for (const auto &row : models)
        if (model.contains(QLatin1String(row.code), Qt::CaseSensitive))
            return QPixmap(QStringLiteral(":/CommonDRELM/Devices/") + QLatin1String(row.image));
    return QPixmap();
}

} // namespace CommonDRELM::Widgets::Connection
