#pragma once

#include <Bramlet/AppData/Data/Entries/EntrySerializeInformation.h>

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <memory>

namespace Bramlet::AppData::Data::Entries {

// The record of a new entry, shared between its creator and the entry create task.
struct EntryInfo
{
    // Given by the creator, or filled by the task with the uuid it generates.
    QString uuid;
    EntrySerializeInformation serializeInformation;
    // The entry whose elements are copied into the new one.
    QString sourceUuid;
    bool copyElements = false;
    // The source elements to copy; the task consumes the list.
    QStringList elementUuids;
};

// Carries an EntryInfo through a QVariant.
struct EntryInfoContainer
{
    std::shared_ptr<EntryInfo> entryInfo;
};

} // namespace Bramlet::AppData::Data::Entries

Q_DECLARE_METATYPE(Bramlet::AppData::Data::Entries::EntryInfoContainer)
