#pragma once

#include <Bramlet/AppData/AppDataTypes.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/Export.h>

#include <QHash>
#include <QList>
#include <QVariant>

#include <memory>

namespace Bramlet::AppData::Interfaces {

// Adds, finds and removes the data entries of the repository.
class BRAMLET_INTERFACE RepositoryDataEntryInterface
{
public:
    using EntryList = QList<std::shared_ptr<DataEntryInterface>>;

    virtual std::shared_ptr<const DataEntryInterface>
    getDataEntryByName(const QString &classification, const QString &name) const = 0;
    virtual std::shared_ptr<DataEntryInterface> getDataEntryByName(const QString &classification,
                                                                   const QString &name) = 0;
    // Only loaded entries are found.
    virtual std::shared_ptr<const DataEntryInterface>
    getDataEntryByUuid(const QString &uuid) const = 0;
    virtual std::shared_ptr<DataEntryInterface> getDataEntryByUuid(const QString &uuid) = 0;
    virtual EntryList queryDataEntries(const QString &pattern) const = 0;
    virtual std::shared_ptr<DataEntryInterface>
    addDataEntry(const QString &storageName, const QString &classification, const QString &name,
                 const CategoryType &categoryType, const QString &categoryDetail,
                 const PersistenceType &persistence) = 0;
    // Keys of the specification: "classification", "name", "category_type", "category_detail",
    // "persistence", "capacity", "single_element", "entry_src", "elements_list", "entry_dest".
    virtual std::shared_ptr<DataEntryInterface>
    addDataEntryExtended(const QString &storageName,
                         const QHash<QString, QVariant> &specification) = 0;
    // The number of entries removed.
    virtual int removeDataEntries(const QString &pattern) = 0;
    virtual bool removeDataEntry(const QString &uuid) = 0;
    // Removes the stored record only; a loaded entry stays in place.
    virtual bool removeDataEntryFromStorage(const QString &storageName, const QString &uuid) = 0;
    virtual ~RepositoryDataEntryInterface() = default;
};

} // namespace Bramlet::AppData::Interfaces
