#pragma once

#include <Bramlet/AppData/AppDataTypes.h>
#include <Bramlet/Export.h>

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>

namespace Bramlet::AppData::Interfaces {

// Looks up the entries a storage holds.
class BRAMLET_INTERFACE StorageQueryInterface
{
public:
    // Adds entry uuid -> (classification, name) per stored entry; returns the back end's count.
    virtual int getDataEntriesInformation(QHash<QString, QPair<QString, QString>> &entries) = 0;
    virtual LoadStatus getDataEntryLoadStatus(const QString &entryUuid) const = 0;
    virtual bool hasDataEntry(const QString &entryUuid) const = 0;
    // Those of the elements of a stored entry that the back end holds with empty raw data, found
    // without reading the data; false when the back end cannot tell.
    virtual bool findElementsWithoutData(const QString &entryUuid, const QStringList &elementUuids,
                                         QStringList &empty) = 0;
    virtual ~StorageQueryInterface() = default;
};

} // namespace Bramlet::AppData::Interfaces
