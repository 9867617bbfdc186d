#pragma once

#include <CommonDRELM/Widgets/Connection/ConnectionEditorBase.h>

#include <QHostAddress>
#include <QPixmap>

#include <functional>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QValidator;

namespace CommonDRELM::Widgets::Connection {

// What the editors of devices on the network share: address, port and time-out edits with their
// validators, a connect button shown only for a valid connection not yet open, and the SSDP
// finder of the device class. The URL is "<scheme>://<address>:<port>?timeout=<seconds>".
// Address, port and time-out are checked again when the URL is built (a dotted IPv4 address and
// plain decimal numbers only), whatever the edits hold, so a URL cannot carry further options.
class TRASTOR_EXPORT NetworkConnectionEditor : public ConnectionEditorBase
{
public:
    // The default device address: the edit's initial text and placeholder.
    static const QString DefaultDeviceAddress;
    // The lifetime of a found device without a new announcement.
    static constexpr int LocatorEntryLifetimeMs = 10000;

    ~NetworkConnectionEditor() override;

protected:
    // The form's widgets the shared operations work on.
    struct Form
    {
        QLineEdit *ipAddress;
        QLineEdit *port;
        QLineEdit *connectionTimeout;
        QPushButton *connect;
        QHBoxLayout *locatorLayout;
    };
    using ItemText = std::function<QString(QString, QHostAddress, int)>;
    using ItemImage = std::function<QPixmap(QString)>;

    NetworkConnectionEditor(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                            const QString &classIdentification, const QString &seriesIdentification,
                            QWidget *parent);

    // After the form is set up: validators, texts, the finder and the button.
    void initializeEditor(const Form &form, const int &fallbackTimeout,
                          const QString &locatorDeviceClass, const ItemText &itemText,
                          const ItemImage &itemImage);
    // Sets the three edits to their start texts.
    void resetTexts();
    // Runs the form's retranslation, which would put the form's own texts into the three edits,
    // and gives them back what they held.
    void retranslateKeepingEntries(const std::function<void()> &retranslateForm);
    void connectionTextChanged(const QString &ipAddress, const QString &port);
    void connectDevice(const QString &ipAddress, const QString &port);
    void connectClicked();
    QString getIp() const;
    QString getPort() const;

    void onActiveConnectionsChanged() override;
    bool checkCurrentConnectionDetails() const override;

    // The text of one field of a found device's identification ("|"-separated); empty when
    // missing.
    static QString IdentificationField(const QString &identification, const int &index);

private:
    void refreshConnectButton();
    // Where the address and port of the last connection made here are kept.
    QString lastConnectionGroup() const;

    Form m_widgets{};
    int m_connectionTimeout = 0;
    QValidator *m_ipValidator = nullptr;
    QValidator *m_portValidator = nullptr;
};

} // namespace CommonDRELM::Widgets::Connection
