#pragma once

#include <QMetaType>
#include <QString>

namespace Bramlet::AppData {

// The category type of an entry; with the category detail it selects the element parser.
enum CategoryType : qint32 { Unknown = 0, Custom = 1, Text = 2, Binary = 3, Unit = 4, Float = 5 };

enum PersistenceType : qint32 { UnknownPersistence = 0, Persistent = 1, Volatile = 2 };

// Load status of entries, elements and storages.
enum LoadStatus : qint32 {
    UnknownLoadStatus = 0,
    CurrentlyLoading = 1,
    CurrentlyUnloading = 2,
    Loaded = 3,
    NotLoaded = 4
};

// How much of an entry a storage loads: the element data, none of it, or its own default.
enum LoadDataHint : qint32 { LoadData = 0, LoadNoData = 1, StorageDefaultHint = 2 };

// Whether a value is an element's raw data or its parsed value.
enum ElementDataType : qint32 { raw = 1, parsed = 2 };

// Selects elements by their activation.
enum ActivationMask : qint32 { ActiveElements = 1, InactiveElements = 2, AllElements = 3 };

enum ElementCommand : qint32 { Load = 1, Unload = 2 };

enum ElementQueryCommand : qint32 { IsParsedDataNull = 1, IsLoaded = 2 };

// The text form of a load status; an empty text (with a CRITICAL message) for another number.
QString ConvertDataEntryLoadStatusToString(const LoadStatus &status);

} // namespace Bramlet::AppData

Q_DECLARE_METATYPE(Bramlet::AppData::CategoryType)
Q_DECLARE_METATYPE(Bramlet::AppData::PersistenceType)
Q_DECLARE_METATYPE(Bramlet::AppData::LoadStatus)
Q_DECLARE_METATYPE(Bramlet::AppData::LoadDataHint)
