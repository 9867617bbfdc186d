#pragma once

#include <Bramlet/AppConfig/Backends/SQLiteAttributeBackend.h>

namespace Bramlet::AppConfig::Backends {

// Keeps the attributes below it in an SQLite file, one row per attribute: its path below the
// backend and its value as the database takes it, so that a value comes back with SQLite's own
// type (integer, real, text or bytes).
class SQLiteBackend : public SQLiteAttributeBackend
{
public:
    explicit SQLiteBackend(const BackendCreateData &data);

    static const QStringList &GetTypeNameList();
    static Backend::Ptr create(const BackendCreateData &data);

    QStringList getTypeNames() const override;

protected:
    ~SQLiteBackend() override;

private:
    std::optional<QVariant>
    storedValue(const utils::FileBackendAttribute &attribute) const override;
    QVariant loadedValue(const QString &name, const QVariant &stored) const override;
};

} // namespace Bramlet::AppConfig::Backends
