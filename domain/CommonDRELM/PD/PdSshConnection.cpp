#include "CommonDRELM/PD/PdSshConnection.h"

#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/ConnectionStatus.h>
#include <CommonDRELM/Connections/ConnectionInfo.h>
#include <CommonDRELM/Connections/SSHConnection.h>
#include <CommonDRELM/Connections/SshSettings.h>
#include <CommonDRELM/PD/SshLoginCheck.h>

#include <Shared/Logging/Log.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <mutex>

namespace CommonDRELM::PD {

const QString PdSshConnection::Scheme = QStringLiteral("ssh");
const QString PdSshConnection::DefaultUserName = QStringLiteral("root");
const QString PdSshConnection::FailureReasonName = QStringLiteral("failure_reason");

namespace {

// The session is checked this often per time-out, so a dead one is noticed within it.
const int PdSessionChecksPerTimeout = 2;
const QString PdCloseReasonName = QStringLiteral("close_reason");

// A check waits at most this long for the device, so that with the checks' interval a device
// that stops answering is noticed within the time-out.
int PdSessionCheckSeconds(const int &timeoutSeconds)
{
    return std::max(1, timeoutSeconds / PdSessionChecksPerTimeout);
}

} // namespace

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
    if (m_check)
        m_check->wait();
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
    m_keepAlive->stop();
    if (m_check)
        m_check->wait();
    m_ssh->disconnect();
    m_session->close();
    writeConnectionAttribute(PdCloseReasonName, QVariant::fromValue(int(DisconnectRequested)));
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
    const QString userName = settings.userName.isEmpty() ? DefaultUserName : settings.userName;
    const int timeout = timeoutSeconds();
    // A session ends with its log-out: every log-in has a client of its own, made with its keys
    // in the log-in's thread.
    m_ssh.reset();
    const auto failure = std::make_shared<QString>();
    m_failure = failure;
    if (m_login)
        m_login->wait();
    const auto context = m_context;
    const QString host = m_host;
    const quint16 port = m_port;
    // What the log-in's thread found goes over under a lock of its own: its end reaches this
    // thread through Qt's own queue, which race checkers cannot see.
    struct LoginResult
    {
        std::mutex mutex;
        std::shared_ptr<Connections::SSHConnection> ssh;
    };
    const auto result = std::make_shared<LoginResult>();
    m_login.reset(QThread::create([=] {
        QString publicKey;
        QString privateKey;
        QString reason = SshKeyPairProblem(settings.keyDirectory);
        if (reason.isEmpty() &&
            !Connections::ReadSshKeyPair(settings.keyDirectory, publicKey, privateKey))
            reason = QCoreApplication::translate("CommonDRELM::PD::PdSshConnection",
                                                 "The SSH key pair in %1 cannot be read.")
                         .arg(settings.keyDirectory);
        std::shared_ptr<Connections::SSHConnection> loggedIn;
        if (reason.isEmpty()) {
            auto client = std::make_shared<Connections::SSHConnection>(
                context, QStringLiteral("pd"), QString(), publicKey, privateKey, userName, port);
            client->setHost(host);
            client->setLoginTimeout(timeout);
            client->setOperationTimeout(PdSessionCheckSeconds(timeout));
            if (client->connect())
                loggedIn = client;
            else
                reason =
                    SshLoginFailureReason(host, port, timeout, settings.knownHostsFile, userName);
        }
        const std::lock_guard<std::mutex> lock(result->mutex);
        result->ssh = loggedIn;
        *failure = reason;
    }));
    connect(m_login.get(), &QThread::finished, this, [this, result] {
        {
            const std::lock_guard<std::mutex> lock(result->mutex);
            m_ssh = result->ssh;
        }
        onLoggedIn();
    });
    m_login->start();
    return true;
}

void PdSshConnection::onLoggedIn()
{
    if (!m_ssh) {
        const QString reason = m_failure ? *m_failure : QString();
        MODULE_LOG().warning() << "PdSshConnection::onLoggedIn() no SSH log-in to the PD device at "
                               << m_host << ":" << m_port << ": " << reason;
        writeConnectionAttribute(FailureReasonName, reason);
        Q_EMIT connectionFailed();
        return;
    }
    writeConnectionAttribute(FailureReasonName, QString());
    m_session->open(QIODevice::ReadOnly);
    if (!m_keepAlive) {
        m_keepAlive = new QTimer(this);
        connect(m_keepAlive, &QTimer::timeout, this, &PdSshConnection::checkSession);
    }
    m_keepAlive->start(timeoutSeconds() * 1000 / PdSessionChecksPerTimeout);
    onConnect();
}

void PdSshConnection::checkSession()
{
    if ((m_check && m_check->isRunning()) || !m_ssh)
        return;
    const auto ssh = m_ssh;
    const auto state = std::make_shared<std::atomic_int>(SessionAlive);
    m_sessionState = state;
    const qint64 waitLimit = PdSessionCheckSeconds(timeoutSeconds()) * 1000;
    m_check.reset(QThread::create([ssh, state, waitLimit] {
        bool succeeded = false;
        QElapsedTimer waited;
        waited.start();
        ssh->executeCommand(QStringLiteral("true"), &succeeded);
        // A failure that took the whole wait is a device that did not answer; a quicker one is
        // a session the device ended.
        state->store(succeeded                       ? SessionAlive
                     : waited.elapsed() >= waitLimit ? SessionSilent
                                                     : SessionEnded,
                     std::memory_order_release);
    }));
    connect(m_check.get(), &QThread::finished, this, &PdSshConnection::onSessionChecked);
    m_check->start();
}

void PdSshConnection::onSessionChecked()
{
    if (!isConnected() || !m_sessionState)
        return;
    const int state = m_sessionState->load(std::memory_order_acquire);
    if (state == SessionAlive)
        return;
    const bool silent = state == SessionSilent;
    if (silent)
        MODULE_LOG().warning() << "PdSshConnection::onSessionChecked() the PD device at " << m_host
                               << ":" << m_port << " did not answer within "
                               << PdSessionCheckSeconds(timeoutSeconds()) << " s";
    else
        MODULE_LOG().warning() << "PdSshConnection::onSessionChecked() the SSH session to the PD "
                                  "device at "
                               << m_host << ":" << m_port << " has ended";
    m_keepAlive->stop();
    m_session->close();
    // Only a session the device ended names the remote host as the one that closed it.
    writeConnectionAttribute(PdCloseReasonName,
                             QVariant::fromValue(int(silent ? NoAnswer : ClosedByRemoteHost)));
    onDisconnect();
}

int PdSshConnection::timeoutSeconds() const
{
    return m_timeoutSeconds > 0 ? m_timeoutSeconds
                                : Connections::SshSettings::FromInstallation().timeoutSeconds;
}

void PdSshConnection::writeConnectionAttribute(const QString &name, const QVariant &value) const
{
    const Utilities::GuiContextVisitor visitor(m_context);
    ConfigurationAttributes::WriteOrCreate(
        ConfigurationAttributes::AppConfigOf(visitor),
        Connections::ConnectionInfo::ConnectionPath(visitor, getId(), name), value);
}

} // namespace CommonDRELM::PD
