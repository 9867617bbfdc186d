#pragma once

#include <Bramlet/AppData/Data/Entries/EntryDeserializeInformation.h>

#include <QList>
#include <QMetaType>

namespace Bramlet::AppData::Data::Elements {

// What is needed to find an element again in its storage.
struct ElementDeserializeInformation
{
    QString uuid;
    Entries::EntryDeserializeInformation entry;

    // Nothing can be loaded from it: no element or entry uuid, or the storage is gone.
    bool isEmpty() const
    {
        return uuid.isEmpty() || entry.uuid.isEmpty() || entry.storage.expired();
    }
};

using ElementsDeserializeInformation = QList<ElementDeserializeInformation>;

} // namespace Bramlet::AppData::Data::Elements

Q_DECLARE_METATYPE(Bramlet::AppData::Data::Elements::ElementDeserializeInformation)
