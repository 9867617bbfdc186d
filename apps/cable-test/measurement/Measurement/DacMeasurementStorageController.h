#pragma once

#include <DacUtils/StorageContainerRequest.h>

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Utilities/StorageMonitor.h>

#include <Bramlet/Notification/NotificationPoints.h>

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>

#include <functional>
#include <memory>

namespace Utilities {
class BindingNotificationWrapper;
}

namespace Measurement {

// Owns the measurement storage of one device: creates and removes it on the requests written to
// <device>/request/catalog, reports every state of the request at <device>/response/catalog,
// prepares a loaded storage for testing (the selected catalogue elements copied in, one entry each
// for tests, shots, raw data, TDR calibrations and test-shot references) and copies every newly
// selected catalogue element into the open storage. Lives in the GUI thread.
class DacMeasurementStorageController : public QObject,
                                        public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    DacMeasurementStorageController(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                    const QString &deviceIdentification);
    ~DacMeasurementStorageController() override;

    // Publishes the empty request and installs the watches; once, after construction.
    bool initializeStorageController();

    virtual bool hasCurrentStorage() const;
    virtual QString getCurrentStorageName() const;

    // The catalogue names whose selection a test needs, and those it may have.
    static const QStringList &RequiredCatalogElements();
    static const QStringList &OptionalCatalogElements();
    // How a measurement file at the path is opened for writing: shots are committed through the
    // write-ahead log, one wait for the disk each, and the file is closed in its rollback-journal
    // form. Its page cache holds at most 256 KiB while it writes, not SQLite's 2 MB: most pages a
    // test writes hold the shots' blobs, written once, and would otherwise stay cached.
    static QUrl WritingConnection(const QString &path);

public Q_SLOTS:
    void onLoadStatusChanged(Utilities::StorageMonitor::LoadStatus loadStatus);

private:
    using EntryInformation = QHash<QString, QPair<QString, QString>>;

    void storageRequest(const DacUtils::StorageContainerRequest &request);
    // Runs the action now; on the controller's thread while an opened file's entries are being
    // awaited and prepared, once that has ended.
    void runOrDefer(const std::function<void()> &action);
    void runDeferred();
    bool createStorage(const QUrl &url);
    bool removeStorage();
    // The stages of a loaded storage: its entries awaited, then the storage prepared and the
    // screens answered, unless it was closed meanwhile.
    void prepareLoadedStorage(
        const std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> &storage);
    void finishPreparing(const QString &storageName);
    bool createDataEntries();
    // The stored entries that preparing writes into: one per entry type and the destination of
    // every catalogue copy.
    QStringList preparedEntryUuids(const EntryInformation &information);
    // The open storage's entry that takes the copies of the catalogue's selection of that name.
    QString destinationEntryUuid(const QString &idName);
    // Copies the element once the destination entry is loaded.
    void copyWhenLoaded(const QString &idName, const QString &elementUuid);
    template<typename Entry>
    bool ensurePreparedEntry(const QString &idName, const EntryInformation &information,
                             const QString &storageName);
    bool copyElementToDestinationEntry(const QString &idName, const QString &elementUuid);
    QString checkForExistingDataEntry(const QString &classification, const QString &name);

    // The storage that is open or being opened: the request's, else the monitor's.
    QString openStorageName();
    void setStatus(const DacUtils::StorageContainerRequest::StorageStatus &status);
    void publishRequest();
    QString readText(const QString &path);
    void writeValue(const QString &path, const QVariant &value,
                    const Bramlet::Notification::UpdatePoint &point);
    QString joinPath(const QString &base, const QStringList &elements);
    // <device>/elements.
    QString devicePath(const QStringList &elements);
    // <modules>/catalog/dac/<idName>/<leaf>: the catalogue's selection.
    QString catalogPath(const QString &idName, const QString &leaf) const;
    // <device>/catalog/<idName>/<leaf>: the device's copy of the selection in the open file.
    QString selectionPath(const QString &idName, const QString &leaf) const;

    std::shared_ptr<Utilities::BindingNotificationWrapper> m_bindings;
    std::shared_ptr<Utilities::StorageMonitor> m_storageMonitor;
    mutable QMutex m_mutex;
    DacUtils::StorageContainerRequest m_request;
    bool m_preparing = false;
    QList<std::function<void()>> m_deferred;
};

} // namespace Measurement
