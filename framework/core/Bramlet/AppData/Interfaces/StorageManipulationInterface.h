#pragma once

#include <Bramlet/AppData/AppDataTypes.h>
#include <Bramlet/Export.h>

#include <QString>

namespace Bramlet::AppData::Interfaces {

// Loads stored entries into the repository and takes them out again.
class BRAMLET_INTERFACE StorageManipulationInterface
{
public:
    virtual bool loadDataEntry(const QString &entryUuid, const LoadDataHint &hint) = 0;
    virtual bool unloadDataEntry(const QString &entryUuid) = 0;
    virtual ~StorageManipulationInterface() = default;
};

} // namespace Bramlet::AppData::Interfaces
