#pragma once

#include <Shared/Export.h>
#include <Shared/VersionInformation/IdentifierMapping.h>

#include <QMap>
#include <QMetaType>
#include <QString>

#include <memory>

namespace Shared::SettingsWrapper {
class SettingsWrapper;
}

namespace Shared::VersionInformation {

// Who built a module and which version it is. The values come from the module's ".vft" text
// (an INI text with the section "Version"), or from a settings subtree.
class QUENBY_EXPORT VersionInformation
{
public:
    VersionInformation();
    VersionInformation(const VersionInformation &other) = default;
    VersionInformation &operator=(const VersionInformation &other) = default;
    VersionInformation(const QString &versionIdentifier, const QString &iniFilePath,
                       const QString &moduleFilePath);
    // The module at that path, or the running program when no file exists there. Modules keep
    // their version text as the resource ":/<name>.vft" (a library's name without "lib").
    explicit VersionInformation(const QString &moduleFilePath);
    // Values from the section group + "Version" and the module path from (group, "ModulePath").
    VersionInformation(const std::shared_ptr<const SettingsWrapper::SettingsWrapper> &settings,
                       const QString &group);
    virtual ~VersionInformation();

    static QString GetVersionIdentifier();
    static QString GetModuleStringPath();
    static QString GetRawVersionInformationIdentifier();

    // Replaces every value with those of the INI text; false (nothing changed) when the
    // identifier is empty or no file exists at the path.
    bool addVersionInformationData(const QString &versionIdentifier, const QString &iniFilePath,
                                   const QString &moduleFilePath);
    bool addModuleFilePath(const QString &path);

    QString getVersionInformationByIdentifier(const Identifier &identifier) const;
    IdentifierMapping getVersionIdentifierMapping() const;
    QString getVersionIdentifier() const;
    QString getModuleFilePath() const;
    bool isDefaultConstructed() const;

private:
    bool m_defaultConstructed;
    QMap<Identifier, QString> m_values;
    IdentifierMapping m_mapping;
    QString m_versionIdentifier;
    QString m_moduleFilePath;
};

} // namespace Shared::VersionInformation

Q_DECLARE_METATYPE(Shared::VersionInformation::VersionInformation)
