/*
 * Stores attribute values in SQLite as serialised QVariants, so that the Qt type survives the
 * round trip. The base class does the connecting, collecting and row handling and calls
 * storedValue() on saving and loadedValue() on loading. These two are exact counterparts through
 * the encode and decode helpers.
 */
#include "HtSQLiteBackend.h"

#include <Bramlet/AppConfig/Backends/utils/FileBackendAttributes.h>
#include <Shared/Logging/Log.h>

#include <QDataStream>

namespace Bramlet::AppConfig::Backends {

namespace {

// The stored form of a value: the QVariant in Qt 5.6's stream format, little endian.
QByteArray HtSQLiteBackendEncode(const QVariant &value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Byte order and stream version must match those in HtSQLiteBackendDecode. Changing either one
    // makes values in existing files unreadable.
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

// The final true is stopAtFirstFailure, where SQLiteBackend passes false.
HtSQLiteBackend::HtSQLiteBackend(const BackendCreateData &data)
    : SQLiteAttributeBackend(data, QStringLiteral("HtSQLiteBackend"),
                             QStringLiteral("HtSQLiteBackend::saveAttributes() cannot save "
                                            "attributes: database not connected"),
                             true)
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

std::optional<QVariant>
HtSQLiteBackend::storedValue(const utils::FileBackendAttribute &attribute) const
{
    // An unreadable attribute gets no row at all. A null value does get one: its encoding still
    // holds the type and a null flag, so the bytes are not empty.
    if (!attribute.readable)
        return std::nullopt;
    return QVariant(HtSQLiteBackendEncode(attribute.value));
}

QVariant HtSQLiteBackend::loadedValue(const QString &name, const QVariant &stored) const
{
    const QVariant value = HtSQLiteBackendDecode(stored.toByteArray());
    MODULE_LOG().debug() << "HtSQLiteBackend::loadAttributesCreateDataInternal type:"
                         << value.typeName() << "attritbute name: " << name;
    return value;
}

} // namespace Bramlet::AppConfig::Backends
