#pragma once

#include <Bramlet/AppData/AppDataTypes.h>
#include <Bramlet/Export.h>

#include <QHash>
#include <QPair>
#include <QString>

namespace Bramlet::AppData::Interfaces {

// Looks up the entries a storage holds.
class BRAMLET_INTERFACE StorageQueryInterface
{
public:
    // Adds entry uuid -> (classification, name) per stored entry; returns the back end's count.
    virtual int getDataEntriesInformation(QHash<QString, QPair<QString, QString>> &entries) = 0;
    virtual LoadStatus getDataEntryLoadStatus(const QString &entryUuid) const = 0;
    virtual bool hasDataEntry(const QString &entryUuid) const = 0;
    virtual ~StorageQueryInterface() = default;
};

} // namespace Bramlet::AppData::Interfaces
