#include "DeviceUpdateWorker.h"

#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/Connections/SSHConnection.h>

#include <Shared/Logging/Log.h>

#include <QFileInfo>
#include <QMetaEnum>
#include <QThread>

#include <cmath>

namespace CommonDRELM::Devices {

namespace {

const QString WorkerCountMarker = QStringLiteral("##!");
const QString WorkerProgressMarker = QStringLiteral("##?");
// Every step owns a quarter of the scale.
const int WorkerStepSize = 25;

// The context type below which the main program keeps its command line.
const auto WorkerRootContext = static_cast<Shared::GuiContexts::Type>(0);

QString WorkerStepName(const DeviceUpdateWorker::UpdateStep &step)
{
    return QString::fromLatin1(
        QMetaEnum::fromType<DeviceUpdateWorker::UpdateStep>().valueToKey(int(step)));
}

// The slice of one command of a command step: the quarter shared by its commands, rounded up.
int WorkerCommandSize(const int &total)
{
    return total < 1 ? WorkerStepSize : int(std::ceil(double(WorkerStepSize) / total));
}

} // namespace

void DeviceUpdateWorker::ConnectionDeleter::operator()(Connections::SSHConnection *connection) const
{
    if (connection)
        connection->deleteLater();
}

DeviceUpdateWorker::DeviceUpdateWorker(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &classIdentification, const QString &deviceIdentification, QObject *parent)
    : QObject(parent)
    , CommonDrelmDeviceContextVisitor(context, classIdentification, deviceIdentification)
{}

DeviceUpdateWorker::~DeviceUpdateWorker()
{
    m_stepCounts.clear();
    m_connection.reset();
}

void DeviceUpdateWorker::createSshConnection(const QString &publicKey, const QString &privateKey,
                                             const QString &userName, const quint16 &port)
{
    const QMutexLocker locker(&m_mutex);
    m_connection.reset(new Connections::SSHConnection(getContext(), getClassIdentification(),
                                                      getDeviceIdentification(), publicKey,
                                                      privateKey, userName, port, this));
}

bool DeviceUpdateWorker::CheckManifestFileForUpdate(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, const QString &path,
    DeviceUpdateManifest &manifest, QVersionNumber &currentVersion, QVersionNumber &updateVersion)
{
    const Utilities::GuiContextVisitor visitor(context);
    const bool acceptDummy = ConfigurationAttributes::AttributeExists(
        ConfigurationAttributes::AppConfigOf(visitor),
        visitor.getAttributePath(WorkerRootContext, QStringLiteral("command_line"),
                                 QStringLiteral("u"), QStringLiteral("dac-enable-dummy-updates")));
    if (acceptDummy)
        MODULE_LOG().log()
            << "DeviceUpdateWorker::CheckManifestFileForUpdate() accepting dummy files for update";

    bool valid = false;
    const DeviceUpdateManifest parsed =
        DeviceUpdateManifest::ParseFromJson(QVariant::fromValue(QFileInfo(path)), &valid);
    if (!valid) {
        MODULE_LOG().warning() << "DeviceUpdateWorker::CheckManifestFileForUpdate() could not "
                                  "parse the update manifest path="
                               << path;
        return false;
    }
    const bool result =
        parsed.checkForUpdateWithContext(context, acceptDummy, currentVersion, updateVersion);
    manifest = parsed;
    return result;
}

bool DeviceUpdateWorker::checkForUpdate(const QString &path)
{
    const QString filepath = QFileInfo(path).canonicalFilePath();
    Q_EMIT checkForUpdateStarted(filepath);
    DeviceUpdateManifest manifest;
    QVersionNumber current;
    QVersionNumber next;
    const bool result =
        CheckManifestFileForUpdate(getDeviceContext(), filepath, manifest, current, next);
    Q_EMIT checkForUpdateCompleted(filepath, current, next, result);
    return result;
}

bool DeviceUpdateWorker::update(const QString &path, bool force)
{
    const bool available = checkForUpdate(path);
    if (!force && !available)
        return false;

    const QString filepath = QFileInfo(path).canonicalFilePath();
    auto context = std::make_shared<ManifestContext>();
    context->filepath = filepath;
    // Used as parsed: a forced update of an unreadable file runs an empty manifest.
    context->manifest = DeviceUpdateManifest::ParseFromJson(QVariant::fromValue(QFileInfo(path)));
    const QVersionNumber newVersion = context->manifest.getPrimaryVersionNumber();

    const QMutexLocker locker(&m_mutex);
    if (!m_connection) {
        MODULE_LOG().warning()
            << "DeviceUpdateWorker::update() No SSH connection set which can be used for "
               "performing the "
            << "update";
        return false;
    }
    if (m_connection->thread() != thread()) {
        MODULE_LOG().warning()
            << "DeviceUpdateWorker::update() Thread of SSH connection must be the same as the "
               "thread of "
            << "this worker";
        return false;
    }

    const bool connected = m_connection->isConnected() || m_connection->connect();
    bool updated = false;
    if (connected) {
        Q_EMIT startedUpdate(filepath, newVersion);
        // The first failed file or command ends the update: later steps build on earlier ones.
        updated = sendFiles(UpdateStep::eSendingPrepareFiles, context) &&
                  executeCommands(UpdateStep::eExecutingPrepareCommands, context) &&
                  sendFiles(UpdateStep::eSendingFiles, context) &&
                  executeCommands(UpdateStep::eExecutingCommands, context);
    } else {
        context->failure = QStringLiteral("login to the device failed");
    }
    if (!context->failure.isEmpty())
        MODULE_LOG().warning() << "DeviceUpdateWorker::update() update of manifest=" << filepath
                               << " failed: " << context->failure;
    Q_EMIT finishedUpdate(updated, filepath, newVersion, context->failure);
    return updated;
}

bool DeviceUpdateWorker::sendFiles(const UpdateStep &step, const ManifestContextPtr &context)
{
    const bool prepare = step == UpdateStep::eSendingPrepareFiles;
    const auto files = prepare ? context->manifest.getPrepareCopyFileDescriptions()
                               : context->manifest.getCopyFileDescriptions();
    int &total = prepare ? context->prepareFilesTotal : context->filesTotal;
    int &sent = prepare ? context->prepareFilesSent : context->filesSent;
    if (total == 0) {
        total = files.size();
        handleProgress(step, WorkerCountMarker + QString::number(total), context);
    }

    const auto connection = QObject::connect(
        m_connection.get(), &Connections::SSHConnection::sentFile, this,
        [this, step, context, &sent](const QString &file, const QString &result) {
            ++sent;
            handleProgress(step, WorkerProgressMarker + QString::number(sent), context);
            Q_EMIT sendFileExecuted(file, result);
        });
    QVector<QString> results;
    for (const auto &file : files) {
        results.append(m_connection->sendFile(file));
        if (results.last() != Connections::SSHConnection::SendSuccess) {
            context->failure =
                QStringLiteral("copying %1 to %2 failed").arg(file.source, file.destination);
            break;
        }
    }
    Q_EMIT sendFilesExecuted(results, context->filepath);
    QObject::disconnect(connection);
    return context->failure.isEmpty();
}

bool DeviceUpdateWorker::executeCommands(const UpdateStep &step, const ManifestContextPtr &context)
{
    const bool pre = step == UpdateStep::eExecutingPrepareCommands;
    const auto commands =
        pre ? context->manifest.getPreCommands() : context->manifest.getPostCommands();
    int &total = pre ? context->preCommandsTotal : context->postCommandsTotal;
    int &done = pre ? context->preCommandsDone : context->postCommandsDone;
    if (total == 0)
        total = commands.size();

    const auto report = [this, pre](const QString &command, const QString &result) {
        if (pre)
            Q_EMIT preCommandExecuted(command, result);
        else
            Q_EMIT postCommandExecuted(command, result);
    };
    // Whether the running command has been reported: one without output is reported once at its
    // end, so that every command that ran is listed.
    bool reported = false;
    const auto partial = QObject::connect(
        m_connection.get(), &Connections::SSHConnection::partialCommandResult, this,
        [this, step, context, report, &reported](const QString &command, const QString &result) {
            handleProgress(step, result, context);
            reported = true;
            report(command, result);
        });
    const auto executed =
        QObject::connect(m_connection.get(), &Connections::SSHConnection::executedCommand, this,
                         [pre, &done, report, &reported](const QString &command, const QString &,
                                                         const QString &error) {
                             if (!error.isEmpty())
                                 MODULE_LOG().warning()
                                     << (pre ? "DeviceUpdateWorker::executePrepareCommands() "
                                               "received error="
                                             : "DeviceUpdateWorker::executeCommands() received "
                                               "error=")
                                     << error;
                             if (!reported)
                                 report(command, QString());
                             ++done;
                         });
    QVector<QString> results;
    for (const QString &command : commands) {
        reported = false;
        bool succeeded = false;
        results.append(m_connection->executeCommand(command, &succeeded));
        if (!succeeded) {
            context->failure = QStringLiteral("command '%1' failed").arg(command);
            break;
        }
    }
    if (pre)
        Q_EMIT preCommandsExecuted(results, context->filepath);
    else
        Q_EMIT postCommandsExecuted(results, context->filepath);
    QObject::disconnect(partial);
    QObject::disconnect(executed);
    return context->failure.isEmpty();
}

void DeviceUpdateWorker::handleProgress(const UpdateStep &step, const QString &result,
                                        const ManifestContextPtr &manifest)
{
    if (!manifest || result.isEmpty())
        return;
    const QStringList lines = result.split(QLatin1Char('\n'));
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(WorkerCountMarker)) {
            const int count = line.mid(WorkerCountMarker.size()).toInt();
            MODULE_LOG().debug() << "DeviceUpdateWorker::handleProgress() received count=" << count
                                 << " for step=" << WorkerStepName(step);
            m_stepCounts.insert(int(step), count);
        } else if (line.startsWith(WorkerProgressMarker)) {
            const int current = line.mid(WorkerProgressMarker.size()).trimmed().toInt();
            const int stepCount = m_stepCounts.value(int(step), 0);
            int base = 0;
            int size = WorkerStepSize;
            switch (step) {
            case UpdateStep::eSendingPrepareFiles:
                break;
            case UpdateStep::eExecutingPrepareCommands:
                size = WorkerCommandSize(manifest->preCommandsTotal);
                base = WorkerStepSize + size * manifest->preCommandsDone;
                break;
            case UpdateStep::eSendingFiles:
                base = 2 * WorkerStepSize;
                break;
            case UpdateStep::eExecutingCommands:
                size = WorkerCommandSize(manifest->postCommandsTotal);
                base = 3 * WorkerStepSize + size * manifest->postCommandsDone;
                break;
            }
            int percentage = base + size;
            if (stepCount != 0) {
                const double share = double(current) / stepCount * size;
                percentage = base + int(std::ceil(share));
                MODULE_LOG().debug()
                    << "DeviceUpdateWorker::handleProgress() received line=" << line
                    << " stepCount=" << stepCount << " stepFinalProgressSize=" << size
                    << " stepFinalProgressBase=" << base << " currentPercentageInStep=" << share
                    << " for step=" << WorkerStepName(step)
                    << " full progress percentage=" << percentage;
            }
            // Not clamped: rounded-up slices can end above 100.
            Q_EMIT updateProgressChanged(percentage);
        }
    }
}

} // namespace CommonDRELM::Devices
