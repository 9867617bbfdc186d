#pragma once

#include <Bramlet/AppData/Interfaces/StorageInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>
#include <Bramlet/Export.h>
#include <Bramlet/Notification/NotificationPoints.h>

#include <QStringList>

namespace Bramlet::AppData::Interfaces {

// Creates, finds and removes the storages of the data repository by name.
class BRAMLET_INTERFACE RepositoryStorageInterface
{
public:
    // True when the storage passed the point the caller waits for (PreCreate: the name check).
    virtual bool createStorage(const QString &type, const QString &name,
                               const Storages::StorageConnectionOptions &options,
                               const Notification::CreatePoint &point,
                               const QString &description) = 0;
    virtual bool removeStorage(const QString &name, const Notification::DeletePoint &point) = 0;
    virtual QString getStorageDescription(const QString &name) const = 0;
    virtual QStringList getStorageNames() const = 0;
    virtual std::shared_ptr<const StorageInterface> getStorage(const QString &name) const = 0;
    virtual std::shared_ptr<StorageInterface> getStorage(const QString &name) = 0;
    virtual ~RepositoryStorageInterface() = default;
};

} // namespace Bramlet::AppData::Interfaces
