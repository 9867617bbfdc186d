#include "Bramlet/AppConfig/Backends/SQLiteBackend.h"

#include <Bramlet/AppConfig/Backends/utils/FileBackendAttributes.h>
#include <Bramlet/Sql/SqlAttributeTable.h>
#include <Shared/Logging/Log.h>
#include <Shared/Synchronization/ScopedLock.h>

namespace Bramlet::AppConfig::Backends {

namespace {

// A null value would be bound as NULL, which the value column refuses: it is stored empty.
QVariant SQLiteBackendStoredValue(const QVariant &value)
{
    if (!value.isNull())
        return value;
    if (value.userType() == QMetaType::QByteArray)
        return QByteArray("");
    return QStringLiteral("");
}

} // namespace

SQLiteBackend::SQLiteBackend(const BackendCreateData &data)
    : Backend(data)
    , m_table(std::make_unique<Sql::SqlAttributeTable>(QStringLiteral("SQLiteBackend")))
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

bool SQLiteBackend::connect(const QString &databaseName)
{
    const Shared::Synchronization::ScopedLock lock(this);
    return m_table->connect(getNodePath()->getFullPath(), databaseName);
}

bool SQLiteBackend::isConnected() const
{
    const Shared::Synchronization::ScopedLock lock(this);
    return m_table->isConnected();
}

bool SQLiteBackend::loadAttributesCreateDataInternal(Attributes::AttributesCreateData &out)
{
    const Shared::Synchronization::ScopedLock lock(this);
    if (!connect(getCreateData().data.toString())) {
        MODULE_LOG().warning() << "SQLiteBackend::loadAttributesCreateDataInternal() database not "
                                  "connected, cannot load "
                               << "attributes";
        return false;
    }
    for (const Sql::SqlAttributeTable::Row &row : m_table->readRows()) {
        if (row.first.isEmpty())
            continue;
        Attributes::AttributeCreateData::AttributeCreateDataDetails details;
        details.value = row.second;
        details.accessMode = ReadWriteAccess;
        out.append(Attributes::AttributeCreateData(row.first, details));
    }
    return true;
}

bool SQLiteBackend::saveAttributes()
{
    if (!connect(getCreateData().data.toString())) {
        MODULE_LOG().warning()
            << "SQLiteBackend::saveAttributes() database not connected, cannot save attributes";
        return false;
    }
    const QList<utils::FileBackendAttribute> attributes =
        utils::CollectFileBackendAttributes(*this);
    if (attributes.isEmpty()) {
        MODULE_LOG().warning() << "SQLiteBackend::saveAttributes() no attributes to save";
        return false;
    }
    const QString separator = Shared::Hierarchy::HierarchyNode::GetHierarchyNodePathSeparator();
    QList<Sql::SqlAttributeTable::Row> rows;
    for (const utils::FileBackendAttribute &attribute : attributes) {
        MODULE_LOG().log() << "SQLiteBackend::saveAttributes() saving attribute="
                           << attribute.fullPath;
        if (attribute.readable) {
            rows.append({attribute.relativePath.join(separator),
                         SQLiteBackendStoredValue(attribute.value)});
        }
    }
    return m_table->replaceRows(rows, false);
}

} // namespace Bramlet::AppConfig::Backends
