#pragma once

#include <CommonDRELM/Devices/PdDeviceContextVisitor.h>

#include <Shared/AtomicExchange.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutex>

namespace CommonDRELM::PD::Recording {

// The SQLite storage of one recording file: made for a new file inside the data folder, its
// size read from the file system at most once per file-info interval, closed at the end.
class StorageState : public Devices::PdDeviceContextVisitor
{
public:
    StorageState(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                 const QString &deviceIdentification);
    ~StorageState() override;

    // False for an empty name, an existing file, a path outside the data folder or a storage
    // that could not be made.
    bool initializeStorage(const QString &fileName);
    QString getStorageId() const;
    QFileInfo getFileInfo() const;
    // The bytes of the file and of its write-ahead log, as last read from the file system.
    qint64 getFileSize();
    void setFileInfoTimeout(const int &ms);
    void restartFileInfoTimer();
    // Removes the storage and waits until its database is closed, so that the file is whole.
    void closeStorage();

private:
    mutable QMutex m_mutex;
    QFileInfo m_fileInfo;
    QString m_storageId;
    QString m_fileName;
    unsigned int m_fileInfoInterval = 5000;
    QElapsedTimer m_fileInfoTimer;
    qint64 m_fileSize = 0;
    Shared::AtomicExchange<unsigned int> m_pendingFileInfoInterval{5000};
};

} // namespace CommonDRELM::PD::Recording
