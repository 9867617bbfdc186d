#include "SkelvarSession.h"

#include <Shared/Logging/Log.h>

#include <CommonDRELM/Connections/SSHConnection.h>
#include <CommonDRELM/Connections/SshSettings.h>
#include <CommonDRELM/Devices/DeviceUpdateWorker.h>
#include <CommonDRELM/PD/SshLoginCheck.h>

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

const QString SessionDefaultUser = QStringLiteral("root");
// The session is checked this often per time-out, and each check waits at most that share of
// it, so a session that ended or stopped answering is noticed within the time-out.
const int SessionChecksPerTimeout = 2;

int SessionCheckSeconds(const int &timeoutSeconds)
{
    return std::max(1, timeoutSeconds / SessionChecksPerTimeout);
}

} // namespace

SkelvarSession::SkelvarSession(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : m_context(context)
{
    connect(
        this, &SkelvarSession::response, this,
        [this](const QString &line) {
            Response response;
            response.line = line;
            post(response);
        },
        Qt::DirectConnection);
}

SkelvarSession::~SkelvarSession() = default;

void SkelvarSession::post(const Response &response)
{
    bool first = false;
    {
        QMutexLocker locker(&m_outboxMutex);
        first = m_outbox.isEmpty();
        m_outbox.append(response);
    }
    if (first)
        Q_EMIT responsesWaiting();
}

QList<SkelvarSession::Response> SkelvarSession::takeResponses()
{
    QMutexLocker locker(&m_outboxMutex);
    QList<Response> responses;
    responses.swap(m_outbox);
    return responses;
}

void SkelvarSession::open(const QString &deviceClass, const QString &deviceIdentification,
                          const QString &connectionIdentification, const QString &host,
                          const quint16 &port)
{
    if (m_state.connection) {
        Q_EMIT done();
        return;
    }
    m_state.deviceClass = deviceClass;
    m_state.deviceIdentification = deviceIdentification;
    m_state.connectionIdentification = connectionIdentification;
    m_port = port;
    const auto settings = CommonDRELM::Connections::SshSettings::FromInstallation();
    m_userName = settings.userName.isEmpty() ? SessionDefaultUser : settings.userName;
    m_publicKey.clear();
    m_privateKey.clear();
    QString failure = CommonDRELM::PD::SshKeyPairProblem(settings.keyDirectory);
    if (failure.isEmpty() &&
        !CommonDRELM::Connections::ReadSshKeyPair(settings.keyDirectory, m_publicKey, m_privateKey))
        failure = tr("The SSH key pair in %1 cannot be read.").arg(settings.keyDirectory);
    m_state.connection = std::shared_ptr<CommonDRELM::Connections::SSHConnection>(
        new CommonDRELM::Connections::SSHConnection(m_context, deviceClass, deviceIdentification,
                                                    m_publicKey, m_privateKey, m_userName, port),
        [](CommonDRELM::Connections::SSHConnection *connection) {
            // Once the session's thread has ended, nothing runs a deferred deletion any more.
            if (const QThread *thread = connection->thread(); thread && thread->isRunning())
                connection->deleteLater();
            else
                delete connection;
        });
    connect(m_state.connection.get(),
            &CommonDRELM::Connections::SSHConnection::partialCommandResult, this,
            [this](const QString &command, const QString &result) {
                Response chunk;
                chunk.command = command;
                chunk.result = result;
                chunk.partial = true;
                post(chunk);
            });
    // Refused keys are never offered to the device.
    m_loggedIn = failure.isEmpty() && m_state.connection->connect();
    if (failure.isEmpty() && !m_loggedIn)
        failure = CommonDRELM::PD::SshLoginFailureReason(host, port, settings.timeoutSeconds,
                                                         settings.knownHostsFile, m_userName);
    if (!failure.isEmpty())
        Q_EMIT response(tr("Could not connect: %1").arg(failure));
    Q_EMIT response(tr("Connect to Host result: %1").arg(m_loggedIn ? 1 : 0));
    if (m_loggedIn) {
        if (!m_keepAlive) {
            m_keepAlive = new QTimer(this);
            connect(m_keepAlive, &QTimer::timeout, this, &SkelvarSession::checkSession);
        }
        m_keepAlive->start(settings.timeoutSeconds * 1000 / SessionChecksPerTimeout);
    }
    Q_EMIT connectionHeldChanged(true);
    Q_EMIT done();
}

void SkelvarSession::close()
{
    if (m_state.connection)
        m_state.connection->disconnect();
    drop();
    Q_EMIT done();
}

void SkelvarSession::drop()
{
    if (m_keepAlive)
        m_keepAlive->stop();
    const bool had = bool(m_state.connection);
    m_state = SshConnectionState();
    m_loggedIn = false;
    if (had)
        Q_EMIT connectionHeldChanged(false);
}

bool SkelvarSession::hasSession()
{
    if (!m_state.connection)
        Q_EMIT response(tr("Not connected to a device"));
    return bool(m_state.connection);
}

void SkelvarSession::checkSession()
{
    // A connection that never logged in has no session to lose.
    if (!m_state.connection || !m_loggedIn)
        return;
    const int waitSeconds = SessionCheckSeconds(
        CommonDRELM::Connections::SshSettings::FromInstallation().timeoutSeconds);
    m_state.connection->setOperationTimeout(waitSeconds);
    QElapsedTimer waited;
    waited.start();
    bool answered = false;
    m_state.connection->executeCommand(QStringLiteral("true"), &answered);
    m_state.connection->setOperationTimeout(0);
    if (answered)
        return;
    // A failure that took the whole wait is a device that did not answer; a quicker one is a
    // session the device ended.
    const bool silent = waited.elapsed() >= qint64(waitSeconds) * 1000;
    if (silent)
        MODULE_LOG().warning() << "SkelvarSession::checkSession() the device="
                               << m_state.deviceIdentification << " did not answer within "
                               << waitSeconds << " s";
    else
        MODULE_LOG().warning() << "SkelvarSession::checkSession() the SSH session to device="
                               << m_state.deviceIdentification << " has ended";
    drop();
    Q_EMIT response(
        silent ? tr("The device did not answer within %1 s. Press Connect to log in again.")
                     .arg(waitSeconds)
               : tr("The session to the device has ended. Press Connect to log in again."));
}

void SkelvarSession::execute(const QString &command)
{
    if (hasSession()) {
        bool succeeded = false;
        QString failure;
        const QString result = m_state.connection->executeCommand(command, &succeeded, &failure);
        const QString output = result.simplified();
        if (succeeded)
            Q_EMIT response(tr("Run Command result: %1").arg(output));
        else if (output.isEmpty())
            Q_EMIT response(tr("Run Command failed: %1").arg(failure));
        else
            Q_EMIT response(tr("Run Command failed: %1; output: %2").arg(failure, output));
        if (!succeeded)
            checkSession();
    }
    Q_EMIT done();
}

void SkelvarSession::sendFile(const QString &source, const QString &destination)
{
    if (hasSession()) {
        const QString result = m_state.connection->sendFile(source, destination);
        Q_EMIT response(tr("Send file result: %1").arg(result.simplified()));
        if (result != CommonDRELM::Connections::SSHConnection::SendSuccess)
            checkSession();
    }
    Q_EMIT done();
}

void SkelvarSession::getFile(const QString &source, const QString &destination)
{
    if (hasSession()) {
        const bool fetched = m_state.connection->getFile(source, destination, false);
        Q_EMIT response(tr("Get file result: %1").arg(fetched ? 1 : 0));
        if (!fetched)
            checkSession();
    }
    Q_EMIT done();
}

void SkelvarSession::update(const QString &manifestPath)
{
    if (!hasSession()) {
        Q_EMIT done();
        return;
    }
    CommonDRELM::Devices::DeviceUpdateWorker worker(m_context, m_state.deviceClass,
                                                    m_state.deviceIdentification, nullptr);
    const auto showCommand = [this](const QString &command, const QString &result) {
        Q_EMIT response(
            tr("Run command %1 with result: %2").arg(command.simplified(), result.simplified()));
    };
    using Worker = CommonDRELM::Devices::DeviceUpdateWorker;
    connect(&worker, &Worker::preCommandExecuted, this, showCommand);
    connect(&worker, &Worker::postCommandExecuted, this, showCommand);
    connect(&worker, &Worker::sendFileExecuted, this,
            [this](const QString &file, const QString &result) {
                Q_EMIT response(
                    tr("Send file %1 with result: %2").arg(file.simplified(), result.simplified()));
            });
    connect(&worker, &Worker::finishedUpdate, this,
            [this](const bool &updated, const QString &, const QVersionNumber &,
                   const QString &failure) {
                Q_EMIT response(updated ? tr("Finished update")
                                        : tr("Update failed: %1").arg(failure));
            });
    Q_EMIT response(tr("Starting update"));
    worker.createSshConnection(m_publicKey, m_privateKey, m_userName, m_port);
    if (!worker.update(manifestPath, true))
        checkSession();
    Q_EMIT done();
}
