#pragma once

#include <Bramlet/AppData/Data/Entries/EntryData.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Shared/PropertyContainer.h>

namespace Shared::Synchronization {
class Lockable;
}

namespace Bramlet::AppData::Data::utils {

// The entry's record and load status behind the accessors of the entry interface; the entry
// node's lock guards both.
class EntryProvider : public Interfaces::DataEntryInterface,
                      public Shared::PropertyContainer<Entries::EntryData>
{
public:
    EntryProvider(const Shared::Synchronization::Lockable *lockable,
                  const Entries::EntryData &data);
    ~EntryProvider() override;

    QString getName() const override;
    QString getUuid() const override;
    QString getStorageName() const override;
    std::shared_ptr<Interfaces::DataEntryCategoryInterface> getCategory() const override;
    QString getClassification() const override;
    PersistenceType getPersistence() const override;
    bool setPersistence(const PersistenceType &persistence) override;
    LoadStatus getLoadStatus() const override;
    bool isSingleElement() const override;
    quint64 getCapacity() const override;
    // Refuses 0 (unknown).
    virtual bool setLoadStatus(const LoadStatus &status);

    // The entry's record. Hold the entry's lock while using it (pendingCreates is atomic).
    Entries::EntryData &getEntryData();
    const Entries::EntryData &getEntryData() const;

private:
    Entries::EntryData copyData() const;

    const Shared::Synchronization::Lockable *const m_lockable;
    LoadStatus m_loadStatus = NotLoaded;
};

} // namespace Bramlet::AppData::Data::utils
