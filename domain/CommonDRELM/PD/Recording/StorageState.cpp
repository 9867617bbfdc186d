/*
 * Creates, measures and closes the database of one recording. Initialisation checks the file name
 * and keeps the storage id, by which closing later removes the storage from the repository. The
 * mutex guards the file details, the id and the cached size; it is released before the repository
 * is called or the log is waited for. A new size interval does not take the mutex but is posted
 * through an atomic exchange and picked up by the next size query.
 */
#include "CommonDRELM/PD/Recording/StorageState.h"

#include <CommonDRELM/PD/Recording/RecordingFileLocation.h>

#include <Shared/Logging/Log.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

namespace CommonDRELM::PD::Recording {

namespace {

// How long closing waits for the database to be checkpointed into the file. A recorder destroyed
// in the thread that made it waits here; the storage may then close only after that thread
// runs its events again.
constexpr int StorageStateCloseTimeoutMs = 5000;

} // namespace

StorageState::StorageState(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                           const QString &deviceIdentification)
    : PdDeviceContextVisitor(context, deviceIdentification)
{}

StorageState::~StorageState() = default;

bool StorageState::initializeStorage(const QString &fileName)
{
    if (fileName.isEmpty()) {
        MODULE_LOG().warning()
            << "StorageState::initializeStorage() failed to initialize the storage with empty "
               "file name";
        return false;
    }
    QString absolutePath;
    {
        QMutexLocker locker(&m_mutex);
        m_fileName = fileName;
        m_fileInfo = QFileInfo(fileName);
        // An existing file is refused before anything is created, so an earlier recording is never
        // written over.
        if (m_fileInfo.exists()) {
            MODULE_LOG().warning()
                << "StorageState::initializeStorage() failed to initialize the storage with "
                   "filename="
                << fileName << ". This file exists already!";
            return false;
        }
        absolutePath = m_fileInfo.absoluteFilePath();
    }
    if (absolutePath.isEmpty())
        return false;
    const QString dataDirectory = RecordingDataDirectory(getContext());
    // The absolute form is checked because a relative name would be refused outright. The check
    // comes before mkpath(), so a refused path leaves no new folders behind.
    if (!IsAllowedRecordingFile(absolutePath, dataDirectory)) {
        MODULE_LOG().warning()
            << "StorageState::initializeStorage() failed to initialize the storage with filename="
            << fileName << ". Only a .pdr file inside the data folder " << dataDirectory
            << " is recorded!";
        return false;
    }
    // The data folder (the default one on a fresh installation) is made on the first recording.
    QDir().mkpath(QFileInfo(absolutePath).absolutePath());
    const QUrl url = RecordingConnectionUrl(absolutePath);
    QString storageId;
    {
        QMutexLocker locker(&m_mutex);
        // The id is kept before the storage is made, so closeStorage() can ask for its removal
        // even when creation fails. A name refused above leaves the id unchanged.
        m_storageId = RecordingStorageIdentification(absolutePath);
        storageId = m_storageId;
    }
    const auto appData = getAppData();
    if (!appData)
        return false;
    Bramlet::AppData::Storages::StorageConnectionOptions options;
    options.connectionMode = Bramlet::AppData::Storages::Create;
    options.loadDataHint = Bramlet::AppData::LoadData;
    options.connectionData = url;
    return appData->getStorageInterface()->createStorage(
        QStringLiteral("sqlite"), storageId, options, Bramlet::Notification::PostCreate, QString());
}

QString StorageState::getStorageId() const
{
    QMutexLocker locker(&m_mutex);
    return m_storageId;
}

QFileInfo StorageState::getFileInfo() const
{
    QMutexLocker locker(&m_mutex);
    return m_fileInfo;
}

qint64 StorageState::getFileSize()
{
    // The posted interval is copied before its slot is released, and it already applies to the
    // test below.
    if (m_pendingFileInfoInterval.exchange()) {
        m_fileInfoInterval = m_pendingFileInfoInterval.value();
        m_pendingFileInfoInterval.release();
    }
    QMutexLocker locker(&m_mutex);
    // With an interval of 5000, a call 4999 ms after the last read returns the cached size and one
    // at 5000 ms reads again. A timer never started reads at once, and an interval of 0 reads on
    // every call.
    if (m_fileInfoTimer.isValid() && m_fileInfoTimer.elapsed() < qint64(m_fileInfoInterval))
        return m_fileSize;
    m_fileInfo.refresh();
    m_fileInfoTimer.start();
    m_fileSize = m_fileInfo.size();
    // Data not yet checkpointed lies in the log, so the file alone would seem too small. A missing
    // log adds 0.
    if (!m_fileInfo.filePath().isEmpty())
        m_fileSize += QFileInfo(m_fileInfo.absoluteFilePath() + QStringLiteral("-wal")).size();
    return m_fileSize;
}

void StorageState::setFileInfoTimeout(const int &ms)
{
    // Clamping comes before the conversion: -1 becomes 0 instead of wrapping to a huge unsigned
    // interval.
    m_pendingFileInfoInterval.post(unsigned(qMax(ms, 0)));
}

void StorageState::restartFileInfoTimer()
{
    QMutexLocker locker(&m_mutex);
    // This puts off the next read by a full interval; until then getFileSize() returns the stored
    // size, which is 0 if nothing was read yet.
    m_fileInfoTimer.start();
}

void StorageState::closeStorage()
{
    QString storageId;
    QString absolutePath;
    {
        QMutexLocker locker(&m_mutex);
        // The values are copied and cleared under one lock, so a second call finds an empty id,
        // skips the removal and the wait, and only clears the attribute.
        storageId = m_storageId;
        absolutePath = m_fileInfo.filePath().isEmpty() ? QString() : m_fileInfo.absoluteFilePath();
        m_fileInfo = QFileInfo();
        m_fileSize = 0;
        m_storageId.clear();
        m_fileName.clear();
    }
    const auto appData = getAppData();
    if (appData && !storageId.isEmpty() &&
        appData->getStorageInterface()->removeStorage(storageId,
                                                      Bramlet::Notification::AnyDeletePoint) &&
        !absolutePath.isEmpty()) {
        // The last connection checkpoints the write-ahead log into the file and removes it.
        const QString log = absolutePath + QStringLiteral("-wal");
        // The calling thread sleeps in 2 ms steps until the log is gone. After the time-out it
        // logs a warning and carries on, so closing cannot hang on a connection that stays open.
        const QDeadlineTimer deadline(StorageStateCloseTimeoutMs);
        while (QFileInfo::exists(log) && !deadline.hasExpired())
            QThread::msleep(2);
        if (QFileInfo::exists(log))
            MODULE_LOG().warning()
                << "StorageState::closeStorage() the storage of filename=" << absolutePath
                << " is still open";
    }
    // The published file name is cleared after the wait, and also when there was no storage to
    // remove.
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("recording"),
                                 QStringLiteral("recording_file_name")),
            QString(), Bramlet::Notification::AnyUpdatePoint);
}

} // namespace CommonDRELM::PD::Recording
