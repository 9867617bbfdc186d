#pragma once

#include <Shared/Export.h>

#include <QList>
#include <QMap>
#include <QString>

namespace Shared::VersionInformation {

// The version values a module reports; the value one past the last stands for an unknown index.
enum Identifier : int {
    CompanyName = 0,
    FileDescription = 1,
    FileVersion = 2,
    InternalName = 3,
    LegalCopyright = 4,
    LegalTrademarks = 5,
    OriginalFilename = 6,
    ProductName = 7,
    ProductVersion = 8,
    Comments = 9,
    VersionHash = 10,
    UnknownIdentifier = 11
};

// Maps the identifiers to their key names in the version text.
class QUENBY_EXPORT IdentifierMapping
{
public:
    IdentifierMapping();
    IdentifierMapping(const IdentifierMapping &other) = default;
    IdentifierMapping &operator=(const IdentifierMapping &other) = default;
    virtual ~IdentifierMapping();

    QList<Identifier> getIdentifiers() const;
    Identifier getIdentifierByIndex(const int &index) const;
    QString getIdentifierStringByIdentifier(const Identifier &identifier) const;
    QString getIdentifierStringByIndex(const int &index) const;

private:
    QMap<Identifier, QString> m_keys;
};

} // namespace Shared::VersionInformation
