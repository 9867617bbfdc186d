#include "Bramlet/AppConfig/Backends/HtSQLiteBackend.h"

#include <Bramlet/AppConfig/Backends/utils/FileBackendAttributes.h>
#include <Bramlet/Sql/SqlAttributeTable.h>
#include <Shared/Logging/Log.h>
#include <Shared/Synchronization/ScopedLock.h>

#include <QDataStream>

namespace Bramlet::AppConfig::Backends {

namespace {

// The stored form of a value: the QVariant in Qt 5.6's stream format, little endian.
QByteArray HtSQLiteBackendEncode(const QVariant &value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setVersion(QDataStream::Qt_5_6);
    stream << value;
    return bytes;
}

QVariant HtSQLiteBackendDecode(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setVersion(QDataStream::Qt_5_6);
    QVariant value;
    stream >> value;
    return value;
}

} // namespace

HtSQLiteBackend::HtSQLiteBackend(const BackendCreateData &data)
    : Backend(data)
    , m_table(std::make_unique<Sql::SqlAttributeTable>(QStringLiteral("HtSQLiteBackend")))
{}

HtSQLiteBackend::~HtSQLiteBackend() = default;

const QStringList &HtSQLiteBackend::GetTypeNameList()
{
    static const QStringList names{QStringLiteral("htsqlite"), QStringLiteral("HtSQLite")};
    return names;
}

Backend::Ptr HtSQLiteBackend::create(const BackendCreateData &data)
{
    return Backend::Create<HtSQLiteBackend>(data);
}

QStringList HtSQLiteBackend::getTypeNames() const
{
    return GetTypeNameList();
}

bool HtSQLiteBackend::connect(const QString &databaseName)
{
    const Shared::Synchronization::ScopedLock lock(this);
    return m_table->connect(getNodePath()->getFullPath(), databaseName);
}

bool HtSQLiteBackend::isConnected() const
{
    const Shared::Synchronization::ScopedLock lock(this);
    return m_table->isConnected();
}

bool HtSQLiteBackend::loadAttributesCreateDataInternal(Attributes::AttributesCreateData &out)
{
    const Shared::Synchronization::ScopedLock lock(this);
    if (!connect(getCreateData().data.toString())) {
        MODULE_LOG().warning() << "HtSQLiteBackend::loadAttributesCreateDataInternal() database "
                                  "not connected, cannot load "
                               << "attributes";
        return false;
    }
    for (const Sql::SqlAttributeTable::Row &row : m_table->readRows()) {
        if (row.first.isEmpty())
            continue;
        Attributes::AttributeCreateData::AttributeCreateDataDetails details;
        details.value = HtSQLiteBackendDecode(row.second.toByteArray());
        details.accessMode = ReadWriteAccess;
        MODULE_LOG().debug() << "HtSQLiteBackend::loadAttributesCreateDataInternal type:"
                             << details.value.typeName() << "attritbute name: " << row.first;
        out.append(Attributes::AttributeCreateData(row.first, details));
    }
    return true;
}

bool HtSQLiteBackend::saveAttributes()
{
    if (!connect(getCreateData().data.toString())) {
        MODULE_LOG().warning()
            << "HtSQLiteBackend::saveAttributes() cannot save attributes: database not connected";
        return false;
    }
    const QList<utils::FileBackendAttribute> attributes =
        utils::CollectFileBackendAttributes(*this);
    if (attributes.isEmpty()) {
        MODULE_LOG().warning() << "HtSQLiteBackend::saveAttributes() no attributes to save";
        return false;
    }
    const QString separator = Shared::Hierarchy::HierarchyNode::GetHierarchyNodePathSeparator();
    QList<Sql::SqlAttributeTable::Row> rows;
    for (const utils::FileBackendAttribute &attribute : attributes) {
        if (attribute.readable)
            rows.append(
                {attribute.relativePath.join(separator), HtSQLiteBackendEncode(attribute.value)});
    }
    return m_table->replaceRows(rows, true);
}

} // namespace Bramlet::AppConfig::Backends
