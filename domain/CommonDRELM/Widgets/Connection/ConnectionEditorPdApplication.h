#pragma once

#include <CommonDRELM/Widgets/Connection/NetworkConnectionEditor.h>

#include <memory>

namespace Ui {
class ConnectionEditorPdApplication;
}

namespace CommonDRELM::Widgets::Connection {

// The editor of connections to PD detectors on the network.
class ConnectionEditorPdApplication : public NetworkConnectionEditor
{
    Q_OBJECT

public:
    static constexpr int FallbackConnectionTimeout = 10;

    ConnectionEditorPdApplication(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                  const QString &classIdentification,
                                  const QString &seriesIdentification, QWidget *parent);
    ~ConnectionEditorPdApplication() override;

    // The list entry of a found detector: serial number, and whether its housing is known.
    static QString DeviceText(const QString &identification, const QHostAddress &address,
                              const int &port);
    // The picture of the housing, with or without display.
    static QPixmap DeviceImage(const QString &identification);

private Q_SLOTS:
    void on_btnConnect_clicked();
    void on_edtIpAddress_textChanged(const QString &text);
    void on_edtPort_textChanged(const QString &text);

private:
    void retranslateUi() override;

    std::unique_ptr<Ui::ConnectionEditorPdApplication> m_form;
};

} // namespace CommonDRELM::Widgets::Connection
