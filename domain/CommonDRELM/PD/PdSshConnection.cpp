#include "CommonDRELM/PD/PdSshConnection.h"

#include <CommonDRELM/Connections/SSHConnection.h>
#include <CommonDRELM/Connections/SshSettings.h>

#include <Shared/Logging/Log.h>

#include <QBuffer>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

namespace CommonDRELM::PD {

const QString PdSshConnection::Scheme = QStringLiteral("ssh");
const QString PdSshConnection::DefaultUserName = QStringLiteral("root");

Shared::Communication::Connections::ConnectionPtr
PdSshConnection::Create(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                        const QVariant &connectData)
{
    const QUrl url = connectData.userType() == QMetaType::QUrl
                         ? connectData.toUrl()
                         : QUrl(connectData.toString(), QUrl::StrictMode);
    const int port = url.port();
    const QString host = url.host(QUrl::FullyDecoded);
    if (!url.isValid() || url.scheme() != Scheme || host.isEmpty() || port < 1)
        return nullptr;
    const int timeout = QUrlQuery(url).queryItemValue(QStringLiteral("timeout")).toInt();
    return std::make_shared<PdSshConnection>(context, host, quint16(port), timeout);
}

PdSshConnection::PdSshConnection(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                 const QString &host, const quint16 &port,
                                 const int &timeoutSeconds)
    : m_context(context), m_host(host), m_port(port), m_timeoutSeconds(timeoutSeconds)
{}

PdSshConnection::~PdSshConnection()
{
    if (m_login)
        m_login->wait();
}

bool PdSshConnection::isConnected() const
{
    const auto session = lockedDevice();
    return session && session->isOpen();
}

std::weak_ptr<QIODevice> PdSshConnection::getRawDevice() const
{
    return m_session;
}

bool PdSshConnection::onClose()
{
    if (!isConnected())
        return false;
    m_ssh->disconnect();
    m_session->close();
    onDisconnect();
    return true;
}

bool PdSshConnection::internalOpenReqest()
{
    if (m_login && m_login->isRunning())
        return false;
    if (!m_session)
        m_session = std::make_shared<QBuffer>();
    return true;
}

bool PdSshConnection::internalConnect(bool &connected)
{
    connected = false;
    const auto settings = Connections::SshSettings::FromInstallation();
    QString publicKey;
    QString privateKey;
    if (!Connections::ReadSshKeyPair(settings.keyDirectory, publicKey, privateKey))
        return false;
    // A session ends with its log-out: every log-in has a client of its own.
    m_ssh = std::make_shared<Connections::SSHConnection>(
        m_context, QStringLiteral("pd"), QString(), publicKey, privateKey,
        settings.userName.isEmpty() ? DefaultUserName : settings.userName, m_port);
    m_ssh->setHost(m_host);
    m_ssh->setLoginTimeout(m_timeoutSeconds);
    const auto ssh = m_ssh;
    const auto loggedIn = std::make_shared<std::atomic_bool>(false);
    m_loggedIn = loggedIn;
    if (m_login)
        m_login->wait();
    m_login.reset(QThread::create(
        [ssh, loggedIn] { loggedIn->store(ssh->connect(), std::memory_order_release); }));
    connect(m_login.get(), &QThread::finished, this, &PdSshConnection::onLoggedIn);
    m_login->start();
    return true;
}

void PdSshConnection::onLoggedIn()
{
    if (!m_loggedIn || !m_loggedIn->load(std::memory_order_acquire)) {
        MODULE_LOG().warning() << "PdSshConnection::onLoggedIn() no SSH log-in to the PD device at "
                               << m_host << ":" << m_port;
        Q_EMIT connectionFailed();
        return;
    }
    m_session->open(QIODevice::ReadOnly);
    onConnect();
}

} // namespace CommonDRELM::PD
