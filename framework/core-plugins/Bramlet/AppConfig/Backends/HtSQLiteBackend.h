#pragma once

#include <Bramlet/AppConfig/Backends/SQLiteAttributeBackend.h>

namespace Bramlet::AppConfig::Backends {

// Keeps the attributes below it in an SQLite file, one row per attribute: its path below the
// backend and its value serialised with its Qt type, so that it comes back with exactly that
// type.
class HtSQLiteBackend : public SQLiteAttributeBackend
{
    Q_OBJECT

public:
    explicit HtSQLiteBackend(const BackendCreateData &data);

    static const QStringList &GetTypeNameList();
    static Backend::Ptr create(const BackendCreateData &data);

    QStringList getTypeNames() const override;

protected:
    ~HtSQLiteBackend() override;

private:
    std::optional<QVariant>
    storedValue(const utils::FileBackendAttribute &attribute) const override;
    QVariant loadedValue(const QString &name, const QVariant &stored) const override;
};

} // namespace Bramlet::AppConfig::Backends
