#pragma once

#include <Bramlet/AppData/Interfaces/StorageInterface.h>

class QReadWriteLock;

namespace Bramlet::AppData::Storages {

// The form in which callers outside the repository see a storage: weak pointers to the storage
// and the repository's lock, taken by the sub-interfaces it hands out. Made without a change
// pointer it is read-only: its changes fail.
class WrappedStorage : public Interfaces::StorageInterface
{
public:
    using StorageWeakPtr = std::weak_ptr<Interfaces::StorageInterface>;

    WrappedStorage(const StorageWeakPtr &reading, const StorageWeakPtr &changing,
                   QReadWriteLock *lock);
    ~WrappedStorage() override;

    QString getType() const override;
    QStringList getTypeNames() const override;
    QString getDescription() const override;
    bool setDescription(const QString &description) override;
    QString getName() const override;
    QString getId() const override;
    LoadStatus getLoadStatus() const override;
    std::shared_ptr<const Interfaces::StorageManipulationInterface>
    getManipulationInterface() const override;
    std::shared_ptr<Interfaces::StorageManipulationInterface> getManipulationInterface() override;
    std::shared_ptr<const Interfaces::StorageQueryInterface> getQueryInterface() const override;
    std::shared_ptr<Interfaces::StorageQueryInterface> getQueryInterface() override;

private:
    const StorageWeakPtr m_changing;
    const StorageWeakPtr m_reading;
    QReadWriteLock *const m_lock;
};

} // namespace Bramlet::AppData::Storages
