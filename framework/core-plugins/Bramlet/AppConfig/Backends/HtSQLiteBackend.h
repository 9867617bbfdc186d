#pragma once

#include <Bramlet/AppConfig/Backends/Backend.h>

#include <memory>

namespace Bramlet::Sql {
class SqlAttributeTable;
}

namespace Bramlet::AppConfig::Backends {

// Keeps the attributes below it in an SQLite file, one row per attribute: its path below the
// backend and its value serialised with its Qt type, so that it comes back with exactly that
// type.
class HtSQLiteBackend : public Backend
{
    Q_OBJECT

public:
    explicit HtSQLiteBackend(const BackendCreateData &data);

    static const QStringList &GetTypeNameList();
    static Backend::Ptr create(const BackendCreateData &data);

    QStringList getTypeNames() const override;
    bool saveAttributes() override;

    // Opens the file, creating it and its table when missing; true when already connected.
    bool connect(const QString &databaseName);
    bool isConnected() const;

protected:
    ~HtSQLiteBackend() override;

    bool loadAttributesCreateDataInternal(Attributes::AttributesCreateData &out) override;

private:
    const std::unique_ptr<Sql::SqlAttributeTable> m_table;
};

} // namespace Bramlet::AppConfig::Backends
