/*
 * Translates between an index, its identifier and its key name through one map filled on
 * construction; what is not in the map becomes UnknownIdentifier or an empty name.
 */
#include "IdentifierMapping.h"

namespace Shared::VersionInformation {

IdentifierMapping::IdentifierMapping()
    : m_keys{{CompanyName, QStringLiteral("CompanyName")},
             {FileDescription, QStringLiteral("FileDescription")},
             {FileVersion, QStringLiteral("FileVersion")},
             {InternalName, QStringLiteral("InternalName")},
             {LegalCopyright, QStringLiteral("LegalCopyright")},
             {LegalTrademarks, QStringLiteral("LegalTrademarks")},
             {OriginalFilename, QStringLiteral("OriginalFilename")},
             {ProductName, QStringLiteral("ProductName")},
             {ProductVersion, QStringLiteral("ProductVersion")},
             {Comments, QStringLiteral("Comments")},
             {VersionHash, QStringLiteral("VersionHash")}}
{}

IdentifierMapping::~IdentifierMapping() = default;

// In ascending numeric order, as QMap sorts its keys: CompanyName first, VersionHash last.
QList<Identifier> IdentifierMapping::getIdentifiers() const
{
    return m_keys.keys();
}

Identifier IdentifierMapping::getIdentifierByIndex(const int &index) const
{
    // Any int may be cast, since the enum has int as its fixed type; the map then decides: 10
    // gives VersionHash, 12 gives UnknownIdentifier.
    const auto identifier = static_cast<Identifier>(index);
    return m_keys.contains(identifier) ? identifier : UnknownIdentifier;
}

QString IdentifierMapping::getIdentifierStringByIdentifier(const Identifier &identifier) const
{
    return m_keys.value(identifier);
}

QString IdentifierMapping::getIdentifierStringByIndex(const int &index) const
{
    return getIdentifierStringByIdentifier(getIdentifierByIndex(index));
}

} // namespace Shared::VersionInformation
