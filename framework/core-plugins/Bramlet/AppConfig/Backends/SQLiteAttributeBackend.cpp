/*
 * Runs the load and save of attributes against an SQLite table and leaves the form of a value to
 * the derived class. Both directions connect first, using the database name from the create data.
 * Loading turns each named row into create data through loadedValue(); saving collects the
 * attributes, passes them through storedValue() and replaces the rows in one call.
 */
#include "SQLiteAttributeBackend.h"

#include <Bramlet/AppConfig/Backends/utils/FileBackendAttributes.h>
#include <Bramlet/Sql/SqlAttributeTable.h>
#include <Shared/Logging/Log.h>
#include <Shared/Synchronization/ScopedLock.h>

namespace Bramlet::AppConfig::Backends {

SQLiteAttributeBackend::SQLiteAttributeBackend(const BackendCreateData &data,
                                               const QString &className,
                                               const QString &saveNotConnectedText,
                                               bool stopAtFirstFailure)
    : Backend(data)
    , m_className(className)
    , m_saveNotConnectedText(saveNotConnectedText)
    , m_stopAtFirstFailure(stopAtFirstFailure)
    , m_table(std::make_unique<Sql::SqlAttributeTable>(className))
{}

// SqlAttributeTable is only forward declared in the header, so the destructor must be defined
// here, where unique_ptr sees the complete type.
SQLiteAttributeBackend::~SQLiteAttributeBackend() = default;

bool SQLiteAttributeBackend::connect(const QString &databaseName)
{
    // loadAttributesCreateDataInternal() calls this while holding the same lock, so the lock has
    // to let one thread take it twice.
    const Shared::Synchronization::ScopedLock lock(this);
    return m_table->connect(getNodePath()->getFullPath(), databaseName);
}

bool SQLiteAttributeBackend::isConnected() const
{
    const Shared::Synchronization::ScopedLock lock(this);
    return m_table->isConnected();
}

bool SQLiteAttributeBackend::loadAttributesCreateDataInternal(Attributes::AttributesCreateData &out)
{
    const Shared::Synchronization::ScopedLock lock(this);
    if (!connect(getCreateData().data.toString())) {
        MODULE_LOG().warning() << m_className
                               << "::loadAttributesCreateDataInternal() database not connected, "
                                  "cannot load "
                               << "attributes";
        return false;
    }
    for (const Sql::SqlAttributeTable::Row &row : m_table->readRows()) {
        // A row without a path names no attribute and is skipped.
        if (row.first.isEmpty())
            continue;
        Attributes::AttributeCreateData::AttributeCreateDataDetails details;
        details.value = loadedValue(row.first, row.second);
        details.accessMode = ReadWriteAccess;
        out.append(Attributes::AttributeCreateData(row.first, details));
    }
    return true;
}

bool SQLiteAttributeBackend::saveAttributes()
{
    if (!connect(getCreateData().data.toString())) {
        MODULE_LOG().warning() << m_saveNotConnectedText;
        return false;
    }
    const QList<utils::FileBackendAttribute> attributes =
        utils::CollectFileBackendAttributes(*this);
    // With nothing collected the save is refused before the table is touched, so the rows already
    // stored are kept.
    if (attributes.isEmpty()) {
        MODULE_LOG().warning() << m_className << "::saveAttributes() no attributes to save";
        return false;
    }
    const QString separator = Shared::Hierarchy::HierarchyNode::GetHierarchyNodePathSeparator();
    QList<Sql::SqlAttributeTable::Row> rows;
    for (const utils::FileBackendAttribute &attribute : attributes) {
        // An attribute for which the backend returns no value is left out of the new rows.
        if (const std::optional<QVariant> value = storedValue(attribute))
            rows.append({attribute.relativePath.join(separator), *value});
    }
    return m_table->replaceRows(rows, m_stopAtFirstFailure);
}

} // namespace Bramlet::AppConfig::Backends
