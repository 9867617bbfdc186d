#pragma once

#include <QHash>
#include <QMetaType>
#include <QString>

namespace Shared::Communication::Protocols {

// Identifies a protocol version by its text; compared and hashed as text.
class ProtocolVersion
{
public:
    explicit ProtocolVersion(const QString &version = QString()) : m_version(version) {}

    QString toString() const { return m_version; }

    bool operator==(const ProtocolVersion &other) const { return m_version == other.m_version; }
    bool operator!=(const ProtocolVersion &other) const { return !(*this == other); }

private:
    QString m_version;
};

inline uint qHash(const ProtocolVersion &version, uint seed = 0)
{
    return ::qHash(version.toString(), seed);
}

} // namespace Shared::Communication::Protocols

Q_DECLARE_METATYPE(Shared::Communication::Protocols::ProtocolVersion)
