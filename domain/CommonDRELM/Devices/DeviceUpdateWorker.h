#pragma once

#include <CommonDRELM/Devices/CommonDrelmDeviceContextVisitor.h>
#include <CommonDRELM/Devices/DeviceUpdateManifest.h>
#include <CommonDRELM/Export.h>

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QVector>
#include <QVersionNumber>

#include <memory>

namespace CommonDRELM::Connections {
class SSHConnection;
}

namespace CommonDRELM::Devices {

// Updates the software of one device over SSH as a manifest prescribes: copies the prepare
// files, runs the pre commands, copies the main files and runs the post commands. The first
// file or command that fails ends the update. Progress lines of the commands ("##!<units>",
// "##?<units done>") and the copied files make one percentage. Lives in a thread of its own or
// in its caller's; update() runs in the thread of its SSH connection, which is its own.
// The connection is the worker's QObject child, so both live in the worker's thread; the update
// control checks the manifest once from the GUI thread before it starts that thread and hears
// the rest by queued signals. A failed update shows a failure state and asks for no restart.
class TRASTOR_EXPORT DeviceUpdateWorker : public QObject, public CommonDrelmDeviceContextVisitor
{
    Q_OBJECT

public:
    enum class UpdateStep {
        eSendingPrepareFiles = 0,
        eExecutingPrepareCommands = 1,
        eSendingFiles = 2,
        eExecutingCommands = 3
    };
    Q_ENUM(UpdateStep)

    // The state of one update run, shared by its steps.
    struct ManifestContext
    {
        QString filepath;
        DeviceUpdateManifest manifest;
        int preCommandsDone = 0;
        int preCommandsTotal = 0;
        int postCommandsDone = 0;
        int postCommandsTotal = 0;
        int prepareFilesSent = 0;
        int prepareFilesTotal = 0;
        int filesSent = 0;
        int filesTotal = 0;
        // What ended the update; empty while every step succeeds.
        QString failure;
    };
    using ManifestContextPtr = std::shared_ptr<ManifestContext>;

    DeviceUpdateWorker(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                       const QString &classIdentification, const QString &deviceIdentification,
                       QObject *parent = nullptr);
    ~DeviceUpdateWorker() override;

    // Makes the SSH connection to use; a previous one is deleted through its event loop.
    void createSshConnection(const QString &publicKey, const QString &privateKey,
                             const QString &userName, const quint16 &port);
    // Whether the manifest file applies to the device.
    bool checkForUpdate(const QString &path);
    static bool
    CheckManifestFileForUpdate(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                               const QString &path, DeviceUpdateManifest &manifest,
                               QVersionNumber &currentVersion, QVersionNumber &updateVersion);
    // Checks and, when the update applies or force is set, runs it. True when the login and
    // every step succeeded.
    bool update(const QString &path, bool force);

Q_SIGNALS:
    void checkForUpdateStarted(const QString &filepath);
    void checkForUpdateCompleted(const QString &filepath, const QVersionNumber &softwareVersion,
                                 const QVersionNumber &updateVersion, const bool &result);
    void startedUpdate(const QString &filepath, const QVersionNumber &newVersion);
    // failure: what ended the update (the login, a file or a command); empty when it succeeded.
    void finishedUpdate(const bool &updated, const QString &filepath,
                        const QVersionNumber &newVersion, const QString &failure);
    void sendFileExecuted(const QString &filepath, const QString &sendResult);
    void sendFilesExecuted(const QVector<QString> &sendResults, const QString &filepath);
    // Per block of a command's standard output; once with an empty result at the end of a command
    // that printed nothing (the same for post commands).
    void preCommandExecuted(const QString &command, const QString &result);
    void preCommandsExecuted(const QVector<QString> &commandResults, const QString &filepath);
    void postCommandExecuted(const QString &command, const QString &result);
    void postCommandsExecuted(const QVector<QString> &commandResults, const QString &filepath);
    void updateProgressChanged(const int &progress);

private Q_SLOTS:
    void handleProgress(const UpdateStep &step, const QString &result,
                        const ManifestContextPtr &manifest);

private:
    struct ConnectionDeleter
    {
        void operator()(Connections::SSHConnection *connection) const;
    };

    // Each step returns false when one of its files or commands failed.
    bool sendFiles(const UpdateStep &step, const ManifestContextPtr &context);
    bool executeCommands(const UpdateStep &step, const ManifestContextPtr &context);

    QMutex m_mutex;
    std::unique_ptr<Connections::SSHConnection, ConnectionDeleter> m_connection;
    QHash<int, int> m_stepCounts;
};

} // namespace CommonDRELM::Devices
