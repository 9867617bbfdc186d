#pragma once

#include <CommonDRELM/Widgets/Connection/NetworkConnectionEditor.h>

#include <memory>

namespace Ui {
class ConnectionEditorDacApplication;
}

namespace CommonDRELM::Widgets::Connection {

// The editor of connections to DAC test sets on the network.
class TRASTOR_EXPORT ConnectionEditorDacApplication : public NetworkConnectionEditor
{
    Q_OBJECT

public:
    static constexpr int FallbackConnectionTimeout = 30;

    ConnectionEditorDacApplication(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                   const QString &classIdentification,
                                   const QString &seriesIdentification, QWidget *parent);
    ~ConnectionEditorDacApplication() override;

    // The list entry of a found test set: model and serial number from the identification.
    static QString DeviceText(const QString &identification, const QHostAddress &address,
                              const int &port);
    // The picture of the first model code that the model text contains; null when none does.
    static QPixmap DeviceImage(const QString &identification);

private Q_SLOTS:
    void on_btnConnect_clicked();
    void on_edtIpAddress_textChanged(const QString &text);
    void on_edtPort_textChanged(const QString &text);

private:
    void retranslateUi() override;

    std::unique_ptr<Ui::ConnectionEditorDacApplication> m_form;
};

} // namespace CommonDRELM::Widgets::Connection
