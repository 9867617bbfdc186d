#include "StorageOptions.h"

#include <Shared/Logging/Log.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace Utilities {
namespace {

const QString StorageOptionsModeKey = QStringLiteral("connectionMode");
const QString StorageOptionsHintKey = QStringLiteral("loadDataHint");
const QString StorageOptionsDataKey = QStringLiteral("connectionData");

Bramlet::AppData::Storages::StorageConnectionOptions StorageOptionsDefaults()
{
    Bramlet::AppData::Storages::StorageConnectionOptions options;
    options.connectionMode = Bramlet::AppData::Storages::ReadOnly;
    options.loadDataHint = Bramlet::AppData::StorageDefaultHint;
    return options;
}

} // namespace

QString ConvertOpenModeToString(const Bramlet::AppData::Storages::OpenMode &mode)
{
    switch (mode) {
    case Bramlet::AppData::Storages::ReadOnly:
        return QStringLiteral("read_only");
    case Bramlet::AppData::Storages::ReadWrite:
        return QStringLiteral("read_write");
    case Bramlet::AppData::Storages::Create:
        return QStringLiteral("create");
    }
    MODULE_LOG().warning() << QStringLiteral("ConvertOpenModeToString() could not convert provide "
                                             "mode='%1' to string")
                                  .arg(int(mode));
    return QStringLiteral("unknown");
}

Bramlet::AppData::Storages::OpenMode ConvertStringToOpenMode(const QString &mode)
{
    if (mode == QLatin1String("create"))
        return Bramlet::AppData::Storages::Create;
    if (mode == QLatin1String("read_only"))
        return Bramlet::AppData::Storages::ReadOnly;
    if (mode == QLatin1String("read_write"))
        return Bramlet::AppData::Storages::ReadWrite;
    MODULE_LOG().warning() << QStringLiteral(
                                  "ConvertStringToOpenMode() could not convert provided mode='%1'")
                                  .arg(mode);
    return Bramlet::AppData::Storages::ReadOnly;
}

QString ConvertLoadDataHintToString(const Bramlet::AppData::LoadDataHint &hint)
{
    switch (hint) {
    case Bramlet::AppData::LoadData:
        return QStringLiteral("load_data_hint");
    case Bramlet::AppData::LoadNoData:
        return QStringLiteral("load_no_data_hint");
    case Bramlet::AppData::StorageDefaultHint:
        return QStringLiteral("unknown_hint");
    }
    MODULE_LOG().warning() << QStringLiteral("ConvertLoadDataHintToString() could not convert "
                                             "provided data hint ='%1' to string")
                                  .arg(int(hint));
    return QString();
}

Bramlet::AppData::LoadDataHint ConvertStringToLoadDataHint(const QString &hint)
{
    if (hint == QLatin1String("load_data_hint"))
        return Bramlet::AppData::LoadData;
    if (hint == QLatin1String("load_no_data_hint"))
        return Bramlet::AppData::LoadNoData;
    if (hint == QLatin1String("unknown_hint"))
        return Bramlet::AppData::StorageDefaultHint;
    MODULE_LOG().warning()
        << QStringLiteral("ConvertStringToLoadDataHint() could not convert provided data hint='%1'")
               .arg(hint);
    return Bramlet::AppData::StorageDefaultHint;
}

QString
ConvertStorageDataToJsonString(const Bramlet::AppData::Storages::StorageConnectionOptions &options)
{
    if (!options.connectionData.canConvert<QString>()) {
        MODULE_LOG().warning() << "ConvertStorageDataToJsonString() can not convert provided "
                                  "storage connection data into "
                               << "a string";
        return QString();
    }
    const QJsonObject object{
        {StorageOptionsModeKey, ConvertOpenModeToString(options.connectionMode)},
        {StorageOptionsHintKey, ConvertLoadDataHintToString(options.loadDataHint)},
        {StorageOptionsDataKey, options.connectionData.toString()}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

Bramlet::AppData::Storages::StorageConnectionOptions
ConvertJsonStringToStorageData(const QString &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject()) {
        MODULE_LOG().warning() << "ConvertJsonStringToStorageData() provided invalid json string="
                               << text;
        return StorageOptionsDefaults();
    }
    const QJsonObject object = document.object();
    for (const QString &key :
         {StorageOptionsModeKey, StorageOptionsHintKey, StorageOptionsDataKey}) {
        if (!object.value(key).isString()) {
            MODULE_LOG().warning() << "ConvertJsonStringToStorageData() could not find json keys "
                                      "'connectionMode', 'loadDataHint' or "
                                   << "'connectionData' inside or can not convert into strings "
                                      "the json object="
                                   << text;
            return StorageOptionsDefaults();
        }
    }
    Bramlet::AppData::Storages::StorageConnectionOptions options;
    options.connectionMode =
        ConvertStringToOpenMode(object.value(StorageOptionsModeKey).toString());
    options.loadDataHint =
        ConvertStringToLoadDataHint(object.value(StorageOptionsHintKey).toString());
    options.connectionData = object.value(StorageOptionsDataKey).toString();
    return options;
}

} // namespace Utilities
