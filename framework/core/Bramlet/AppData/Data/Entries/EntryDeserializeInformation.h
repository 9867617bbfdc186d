#pragma once

#include <Bramlet/AppData/AppDataTypes.h>

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class StorageInterface;
}

namespace Bramlet::AppData::Data::Entries {

// What is needed to find an entry again in its storage.
struct EntryDeserializeInformation
{
    QString uuid;
    LoadDataHint loadDataHint = StorageDefaultHint;
    // Empty for volatile and classification-name entries.
    std::weak_ptr<Interfaces::StorageInterface> storage;
};

} // namespace Bramlet::AppData::Data::Entries

Q_DECLARE_METATYPE(Bramlet::AppData::Data::Entries::EntryDeserializeInformation)
