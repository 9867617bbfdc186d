#pragma once

#include <Bramlet/AppConfig/Backends/Backend.h>

#include <memory>

namespace Bramlet::Sql {
class SqlAttributeTable;
}

namespace Bramlet::AppConfig::Backends {

// Keeps the attributes below it in an SQLite file, one row per attribute: its path below the
// backend and its value as the database takes it, so that a value comes back with SQLite's own
// type (integer, real, text or bytes).
class SQLiteBackend : public Backend
{
public:
    explicit SQLiteBackend(const BackendCreateData &data);

    static const QStringList &GetTypeNameList();
    static Backend::Ptr create(const BackendCreateData &data);

    QStringList getTypeNames() const override;
    bool saveAttributes() override;

    // Opens the file, creating it and its table when missing; true when already connected.
    bool connect(const QString &databaseName);
    bool isConnected() const;

protected:
    ~SQLiteBackend() override;

    bool loadAttributesCreateDataInternal(Attributes::AttributesCreateData &out) override;

private:
    const std::unique_ptr<Sql::SqlAttributeTable> m_table;
};

} // namespace Bramlet::AppConfig::Backends
