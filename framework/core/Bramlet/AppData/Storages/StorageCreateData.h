#pragma once

#include <Bramlet/AppData/AppDataTypes.h>

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <memory>

namespace Bramlet::AppData::Storages {

class StorageImplementation;

enum OpenMode : qint32 { ReadOnly = 0, ReadWrite = 1, Create = 2 };

// How a storage connects to its medium.
struct StorageConnectionOptions
{
    OpenMode connectionMode = ReadOnly;
    LoadDataHint loadDataHint = StorageDefaultHint;
    // Its meaning belongs to the storage type (a file name, an address).
    QVariant connectionData;
};

// What a storage is made from.
struct StorageCreateData
{
    QString name;
    QString type;
    QString description;
    // Filled with the created back end before the storage node is built.
    std::shared_ptr<StorageImplementation> implementation;
    StorageConnectionOptions options;
};

} // namespace Bramlet::AppData::Storages

Q_DECLARE_METATYPE(Bramlet::AppData::Storages::StorageCreateData)
