#pragma once

#include <Bramlet/AppData/AppDataTypes.h>
#include <Bramlet/Export.h>

#include <QString>
#include <QStringList>

namespace Bramlet::AppData::Interfaces {

// Loads stored entries into the repository and takes them out again.
class BRAMLET_INTERFACE StorageManipulationInterface
{
public:
    virtual bool loadDataEntry(const QString &entryUuid, const LoadDataHint &hint) = 0;
    virtual bool unloadDataEntry(const QString &entryUuid) = 0;
    // Holds back the new elements of the entries (uuids) until endElementGroup(), which stores
    // them all together or none of them; meanwhile their appends succeed before they are on the
    // medium. One group per storage at a time: false when one is open or the storage has none.
    virtual bool beginElementGroup(const QStringList &entryUuids)
    {
        Q_UNUSED(entryUuids)
        return false;
    }
    // Ends the group: true when every element held back is stored. Those that were not are
    // taken out of their entries.
    virtual bool endElementGroup() { return false; }
    // Loads the values of the elements (uuids) of a loaded entry that are not loaded, their
    // bytes read from the medium in batches instead of one read each, and parsed in the calling
    // thread as each element's own load parses them; the number of elements loaded by the call.
    virtual int loadDataElements(const QString &entryUuid, const QStringList &elementUuids)
    {
        Q_UNUSED(entryUuid)
        Q_UNUSED(elementUuids)
        return 0;
    }
    virtual ~StorageManipulationInterface() = default;
};

} // namespace Bramlet::AppData::Interfaces
