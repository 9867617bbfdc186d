#pragma once

#include <Bramlet/AppConfig/Backends/Backend.h>

#include <memory>
#include <optional>

namespace Bramlet::Sql {
class SqlAttributeTable;
}

namespace Bramlet::AppConfig::Backends {

namespace utils {
struct FileBackendAttribute;
}

// What the SQLite attribute backends share: one row per attribute in the table of an SQLite
// file, its path below the backend and its value. A backend decides how a value is stored and
// read back; its messages begin with its class name.
class SQLiteAttributeBackend : public Backend
{
public:
    bool saveAttributes() override;

    // Opens the file, creating it and its table when missing; true when already connected.
    bool connect(const QString &databaseName);
    bool isConnected() const;

protected:
    // saveNotConnectedText is the whole warning of a save without a connection, whose wording
    // differs between the backends; stopAtFirstFailure goes to SqlAttributeTable::replaceRows.
    SQLiteAttributeBackend(const BackendCreateData &data, const QString &className,
                           const QString &saveNotConnectedText, bool stopAtFirstFailure);
    ~SQLiteAttributeBackend() override;

    bool loadAttributesCreateDataInternal(Attributes::AttributesCreateData &out) override;

private:
    // The value stored for an attribute, called for each one collected; none when the
    // attribute is not written.
    virtual std::optional<QVariant>
    storedValue(const utils::FileBackendAttribute &attribute) const = 0;
    // The attribute value of a row read back.
    virtual QVariant loadedValue(const QString &name, const QVariant &stored) const = 0;

    const QString m_className;
    const QString m_saveNotConnectedText;
    const bool m_stopAtFirstFailure;
    const std::unique_ptr<Sql::SqlAttributeTable> m_table;
};

} // namespace Bramlet::AppConfig::Backends
