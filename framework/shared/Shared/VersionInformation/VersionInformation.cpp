/*
 * Collects the version texts of one module, keyed by the identifiers that the mapping lists, from
 * an INI text or from a settings subtree. The path constructor works out the resource name and
 * hands over to addVersionInformationData, which the three-argument constructor also uses; the
 * settings constructor fills the map itself. Constructors do not report a failed load: the object
 * just stays without values, so a reader gets empty strings. The default-constructed flag tells
 * only how the object came about, not whether a load succeeded.
 */
#include "VersionInformation.h"

#include <Shared/Logging/Log.h>
#include <Shared/SettingsWrapper/SettingsWrapper.h>
#include <Shared/VersionInformation/ModuleFilePath.h>

#include <QFileInfo>
#include <QSettings>

namespace Shared::VersionInformation {

VersionInformation::VersionInformation() : m_defaultConstructed(true)
{}

VersionInformation::VersionInformation(const QString &versionIdentifier, const QString &iniFilePath,
                                       const QString &moduleFilePath)
    : m_defaultConstructed(false)
{
    addVersionInformationData(versionIdentifier, iniFilePath, moduleFilePath);
}

VersionInformation::VersionInformation(const QString &moduleFilePath) : m_defaultConstructed(false)
{
    // An empty or stale path falls back to the running program. If that lookup fails too, the
    // object stays empty yet does not count as default constructed.
    QString path = moduleFilePath;
    if (!QFileInfo::exists(path)) {
        int error = 0;
        path = GetProgramFilePath(&error);
        if (path.isEmpty()) {
            MODULE_LOG().warning() << "GetModuleFileName failed with error: " << error;
            return;
        }
    }
    // Linux has no version resources: the module's compiled-in version text stands in for it.
    const QFileInfo file(path);
    // The base name ends at the first dot: "/opt/app/libfoo.so" gives "libfoo", then "foo" and the
    // resource ":/foo.vft". A program without a suffix keeps its name, even one that starts with
    // "lib".
    QString name = file.baseName();
    if (file.suffix().startsWith(QLatin1String("so")) && name.startsWith(QLatin1String("lib")))
        name.remove(0, 3);
    addVersionInformationData(name, QStringLiteral(":/%1.vft").arg(name), file.absoluteFilePath());
}

VersionInformation::VersionInformation(
    const std::shared_ptr<const SettingsWrapper::SettingsWrapper> &settings, const QString &group)
    : m_defaultConstructed(false)
{
    if (!settings)
        return;
    // No separator is added, so the group must bring its own: "Module/" leads to the section
    // "Module/Version".
    const QString section = group + GetVersionIdentifier();
    for (const Identifier identifier : m_mapping.getIdentifiers()) {
        m_values.insert(
            identifier,
            settings->getValue<QString>(
                section, m_mapping.getIdentifierStringByIdentifier(identifier), QString()));
    }
    m_moduleFilePath = settings->getValue<QString>(group, GetModuleStringPath(), QString());
}

VersionInformation::~VersionInformation() = default;

QString VersionInformation::GetVersionIdentifier()
{
    return QStringLiteral("Version");
}

QString VersionInformation::GetModuleStringPath()
{
    return QStringLiteral("ModulePath");
}

QString VersionInformation::GetRawVersionInformationIdentifier()
{
    return QStringLiteral("RawVersionInformation");
}

bool VersionInformation::addVersionInformationData(const QString &versionIdentifier,
                                                   const QString &iniFilePath,
                                                   const QString &moduleFilePath)
{
    // Both checks come before the first assignment, which is what leaves the object unchanged on
    // failure.
    if (versionIdentifier.isEmpty() || !QFileInfo::exists(iniFilePath))
        return false;
    m_versionIdentifier = versionIdentifier;
    const QSettings ini(iniFilePath, QSettings::IniFormat);
    for (const Identifier identifier : m_mapping.getIdentifiers()) {
        const QVariant value = ini.value(
            QStringLiteral("%1/%2").arg(GetVersionIdentifier(),
                                        m_mapping.getIdentifierStringByIdentifier(identifier)),
            QString());
        // The INI reader splits a value that contains commas.
        m_values.insert(identifier, value.userType() == QMetaType::QStringList
                                        ? value.toStringList().join(QStringLiteral(", "))
                                        : value.toString());
    }
    // An empty path keeps the one set earlier.
    if (!moduleFilePath.isEmpty())
        m_moduleFilePath = moduleFilePath;
    m_defaultConstructed = false;
    return true;
}

// Leaves the default-constructed flag alone, so an object that got only a path still reports true
// there.
bool VersionInformation::addModuleFilePath(const QString &path)
{
    m_moduleFilePath = path;
    return true;
}

QString VersionInformation::getVersionInformationByIdentifier(const Identifier &identifier) const
{
    // An identifier without an entry yields an empty string, the same as an entry with empty text.
    return m_values.value(identifier);
}

IdentifierMapping VersionInformation::getVersionIdentifierMapping() const
{
    return m_mapping;
}

QString VersionInformation::getVersionIdentifier() const
{
    return m_versionIdentifier;
}

QString VersionInformation::getModuleFilePath() const
{
    return m_moduleFilePath;
}

bool VersionInformation::isDefaultConstructed() const
{
    return m_defaultConstructed;
}

} // namespace Shared::VersionInformation
