#include "NetworkConnectionEditor.h"

#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/LayoutElements/Connection/UpnpSsdpDeviceClassLocator.h>

#include <Shared/Helpers/Helpers.h>
#include <Shared/IpAddressValidatorV4.h>
#include <Shared/Logging/Log.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>

namespace CommonDRELM::Widgets::Connection {

namespace {

const QString NetworkEditorValidStyle;
const QString NetworkEditorInvalidStyle =
    QStringLiteral("QLineEdit { background-color: #e5c6c6; }");
constexpr int NetworkEditorDefaultPort = 6000;
const QString NetworkEditorLastAddressKey = QStringLiteral("LastAddress");
const QString NetworkEditorLastPortKey = QStringLiteral("LastPort");
// Frame, text margins and the padding of the style sheets around the text of an edit.
constexpr int NetworkEditorTextRoom = 24;

// Plain decimal digits only: the texts go into a URL, where anything else could add options.
bool NetworkEditorIsDecimal(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

} // namespace

const QString NetworkConnectionEditor::DefaultDeviceAddress = QStringLiteral("192.168.0.10");

NetworkConnectionEditor::NetworkConnectionEditor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &classIdentification, const QString &seriesIdentification, QWidget *parent)
    : ConnectionEditorBase(context, classIdentification, seriesIdentification, parent)
{}

NetworkConnectionEditor::~NetworkConnectionEditor() = default;

void NetworkConnectionEditor::initializeEditor(const Form &form, const int &fallbackTimeout,
                                               const QString &locatorDeviceClass,
                                               const ItemText &itemText, const ItemImage &itemImage)
{
    m_widgets = form;
    bool read = false;
    const QString timeoutPath = getAttributePath(
        Shared::GuiContexts::Modules,
        QStringList{QStringLiteral("classes"), getClassIdentification(), getSeriesIdentification(),
                    QStringLiteral("default_connection_timeout")});
    const int timeout =
        ConfigurationAttributes::ReadValue(ConfigurationAttributes::AppConfigOf(*this), timeoutPath)
            .toInt(&read);
    m_connectionTimeout = read ? timeout : fallbackTimeout;

    m_ipValidator = new Shared::IpAddressValidatorV4(m_widgets.ipAddress);
    m_portValidator = new QIntValidator(1, 65535, m_widgets.port);
    m_widgets.ipAddress->setValidator(m_ipValidator);
    m_widgets.port->setValidator(m_portValidator);
    m_widgets.connectionTimeout->setValidator(
        new QIntValidator(1, 120, m_widgets.connectionTimeout));
    // Wide enough for the longest text each edit takes, in the edit's own font.
    const QPair<QLineEdit *, QString> widest[] = {
        {m_widgets.ipAddress, QStringLiteral("255.255.255.255")},
        {m_widgets.port, QStringLiteral("65535")},
        {m_widgets.connectionTimeout, QStringLiteral("120")}};
    for (const auto &edit : widest) {
        const int width =
            edit.first->fontMetrics().horizontalAdvance(edit.second) + NetworkEditorTextRoom;
        edit.first->setMinimumWidth(std::max(edit.first->minimumWidth(), width));
        edit.first->setMaximumWidth(std::max(edit.first->maximumWidth(), width));
    }
    resetTexts();
    m_widgets.ipAddress->setStyleSheet(NetworkEditorValidStyle);
    m_widgets.port->setStyleSheet(NetworkEditorValidStyle);
    m_widgets.connect->show();

    using LayoutElements::Connection::UpnpSsdpDeviceClassLocator;
    auto *locator = new UpnpSsdpDeviceClassLocator(locatorDeviceClass, itemText, itemImage,
                                                   LocatorEntryLifetimeMs, this);
    connect(locator, &UpnpSsdpDeviceClassLocator::deviceClicked, this,
            [this](const QHostAddress &address, int port) {
                m_widgets.ipAddress->setText(address.toString());
                if (port != -1)
                    m_widgets.port->setText(QString::number(port));
            });
    connect(locator, &UpnpSsdpDeviceClassLocator::deviceDoubleClicked, this,
            [this](const QHostAddress &address, int port) {
                const QString portText =
                    port == -1 ? m_widgets.port->text() : QString::number(port);
                connectionTextChanged(address.toString(), portText);
                connectDevice(address.toString(), portText);
            });
    m_widgets.locatorLayout->addWidget(locator);
    refreshConnectButton();
}

void NetworkConnectionEditor::resetTexts()
{
    // The address of the last connection the operator made here, else the defaults.
    QSettings settings;
    settings.beginGroup(lastConnectionGroup());
    m_widgets.ipAddress->setText(
        settings.value(NetworkEditorLastAddressKey, DefaultDeviceAddress).toString());
    m_widgets.ipAddress->setPlaceholderText(DefaultDeviceAddress);
    m_widgets.port->setText(
        settings.value(NetworkEditorLastPortKey, QString::number(NetworkEditorDefaultPort))
            .toString());
    m_widgets.connectionTimeout->setText(QString::number(m_connectionTimeout));
}

void NetworkConnectionEditor::retranslateKeepingEntries(
    const std::function<void()> &retranslateForm)
{
    QList<QPair<QLineEdit *, QString>> entries;
    for (QLineEdit *edit : {m_widgets.ipAddress, m_widgets.port, m_widgets.connectionTimeout}) {
        if (edit)
            entries.append({edit, edit->text()});
    }
    retranslateForm();
    for (const auto &entry : qAsConst(entries)) {
        if (entry.first->text() != entry.second)
            entry.first->setText(entry.second);
    }
}

void NetworkConnectionEditor::connectionTextChanged(const QString &ipAddress, const QString &port)
{
    if (!m_widgets.port || !m_widgets.ipAddress || !m_widgets.port->validator() ||
        !m_widgets.ipAddress->validator())
        return;
    refreshConnectButton();
    if (m_widgets.connect->isHidden())
        return;
    QString portText = port;
    QString addressText = ipAddress;
    int position = 0;
    const bool portValid = m_portValidator->validate(portText, position) == QValidator::Acceptable;
    position = 0;
    const bool addressValid =
        m_ipValidator->validate(addressText, position) == QValidator::Acceptable;
    m_widgets.connect->setVisible(portValid && addressValid);
    m_widgets.ipAddress->setStyleSheet(addressValid ? NetworkEditorValidStyle
                                                    : NetworkEditorInvalidStyle);
    m_widgets.port->setStyleSheet(portValid ? NetworkEditorValidStyle : NetworkEditorInvalidStyle);
}

void NetworkConnectionEditor::connectDevice(const QString &ipAddress, const QString &port)
{
    if (m_widgets.connect->isHidden())
        return;
    const QString timeout = m_widgets.connectionTimeout->text();
    // Host, port and time-out are checked here, whatever the edits hold: only a dotted address
    // and plain numbers reach the URL, so it cannot carry further options.
    QString address = ipAddress;
    int position = 0;
    bool portRead = false;
    const int portNumber = port.toInt(&portRead);
    if (m_ipValidator->validate(address, position) != QValidator::Acceptable ||
        !NetworkEditorIsDecimal(port) || !portRead || portNumber < 1 || portNumber > 65535 ||
        (!timeout.isEmpty() && !NetworkEditorIsDecimal(timeout))) {
        MODULE_LOG().warning() << "NetworkConnectionEditor::connectDevice() refused address="
                               << ipAddress << " port=" << port << " timeout=" << timeout;
        return;
    }
    const QString scheme = getSchemeIdentification();
    if (scheme.isEmpty())
        return;
    if (!connectToDevice(
            QStringLiteral("%1://%2:%3?timeout=%4").arg(scheme, ipAddress, port, timeout)))
        return;
    QSettings settings;
    settings.beginGroup(lastConnectionGroup());
    settings.setValue(NetworkEditorLastAddressKey, ipAddress);
    settings.setValue(NetworkEditorLastPortKey, port);
}

QString NetworkConnectionEditor::lastConnectionGroup() const
{
    return QStringLiteral("ConnectionEditor/%1/%2")
        .arg(getClassIdentification(), getSeriesIdentification());
}

void NetworkConnectionEditor::connectClicked()
{
    if (!m_widgets.connect->isHidden())
        connectDevice(Shared::NormalizeIPString(m_widgets.ipAddress->text()),
                      m_widgets.port->text());
}

QString NetworkConnectionEditor::getIp() const
{
    return Shared::NormalizeIPString(m_widgets.ipAddress->text());
}

QString NetworkConnectionEditor::getPort() const
{
    return m_widgets.port->text();
}

void NetworkConnectionEditor::onActiveConnectionsChanged()
{
    refreshConnectButton();
}

bool NetworkConnectionEditor::checkCurrentConnectionDetails() const
{
    const auto counter = getActiveConnectionsCounter();
    if (!counter)
        return false;
    QUrl reference;
    reference.setHost(Shared::NormalizeIPString(m_widgets.ipAddress->text()), QUrl::DecodedMode);
    reference.setPort(m_widgets.port->text().toInt());
    const unsigned int referenceHost = Shared::ConvertIPStringToIP(reference.host());
    for (const auto &connection : counter->getConnections()) {
        const QUrl url = getUrlFromConnectionId(connection.first);
        if (Shared::ConvertIPStringToIP(url.host()) == referenceHost &&
            url.port() == reference.port())
            return false;
    }
    return true;
}

QString NetworkConnectionEditor::IdentificationField(const QString &identification,
                                                     const int &index)
{
    return identification.section(QLatin1Char('|'), index, index);
}

void NetworkConnectionEditor::refreshConnectButton()
{
    m_widgets.connect->setVisible(checkCurrentConnectionDetails());
}

} // namespace CommonDRELM::Widgets::Connection
