/*
 * Stores attribute values in SQLite as they are, without a serialised type. Loading hands back
 * what the database returned, so only saving needs care, for unreadable and null values.
 */
#include "SQLiteBackend.h"

#include <Bramlet/AppConfig/Backends/utils/FileBackendAttributes.h>
#include <Shared/Logging/Log.h>

namespace Bramlet::AppConfig::Backends {

SQLiteBackend::SQLiteBackend(const BackendCreateData &data)
    : SQLiteAttributeBackend(
          data, QStringLiteral("SQLiteBackend"),
          QStringLiteral(
              "SQLiteBackend::saveAttributes() database not connected, cannot save attributes"),
          false)
{}

SQLiteBackend::~SQLiteBackend() = default;

const QStringList &SQLiteBackend::GetTypeNameList()
{
    static const QStringList names{QStringLiteral("sqlite"), QStringLiteral("SQLite")};
    return names;
}

Backend::Ptr SQLiteBackend::create(const BackendCreateData &data)
{
    return Backend::Create<SQLiteBackend>(data);
}

QStringList SQLiteBackend::getTypeNames() const
{
    return GetTypeNameList();
}

std::optional<QVariant>
SQLiteBackend::storedValue(const utils::FileBackendAttribute &attribute) const
{
    MODULE_LOG().log() << "SQLiteBackend::saveAttributes() saving attribute=" << attribute.fullPath;
    if (!attribute.readable)
        return std::nullopt;
    // A null value would be bound as NULL, which the value column refuses: it is stored empty.
    if (!attribute.value.isNull())
        return attribute.value;
    // The type decides which empty value is stored, so bytes stay bytes. The explicit "" matters:
    // it makes an empty but non-null value, whereas a default-constructed QByteArray or QString is
    // null and would be bound as NULL again.
    if (attribute.value.userType() == QMetaType::QByteArray)
        return QVariant(QByteArray(""));
    return QVariant(QStringLiteral(""));
}

QVariant SQLiteBackend::loadedValue(const QString &, const QVariant &stored) const
{
    return stored;
}

} // namespace Bramlet::AppConfig::Backends
