/*
 * Mirrors a node's load status and damage findings as text attributes in the configuration
 * repository. The paths are computed once at construction, and every operation fetches the
 * repository interfaces afresh, giving up when the one it needs is unavailable. Creation and
 * status writing are separate steps, so a status attribute should be ensured before it is written.
 */
#include "LoadStatusAttribute.h"

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>
#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>
#include <Bramlet/AppConfig/utils/AttributesManipulationProvider.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>

namespace Bramlet::AppData::utils {

// The initialisers rely on the declaration order of the members: m_nodePath must come first,
// because both other paths are built from it.
LoadStatusAttribute::LoadStatusAttribute(const QString &nodePath)
    : m_nodePath(AppConfig::utils::RepositoryProvider::getInstance()->getPathFromPathElements(
          {QStringLiteral("appdata"), nodePath}))
    , m_path(AppConfig::utils::RepositoryProvider::getInstance()->getPathFromPathElements(
          {m_nodePath, QStringLiteral("loaded")}))
    , m_damagePath(AppConfig::utils::RepositoryProvider::getInstance()->getPathFromPathElements(
          {m_nodePath, QStringLiteral("damaged")}))
{}

bool LoadStatusAttribute::writeDamage(const QStringList &findings) const
{
    AppConfig::utils::RepositoryProvider *repository =
        AppConfig::utils::RepositoryProvider::getInstance();
    const auto manipulation = repository->getAttributesManipulationInterface();
    if (!manipulation)
        return false;
    // Findings "a" and "b" are stored as "a; b". An empty list is written too, as an empty text.
    const QString text = findings.join(QStringLiteral("; "));
    const auto query = repository->getAttributesQueryInterface();
    // Without a query interface the existence check is skipped and creation is attempted.
    if (query && query->getAttribute(m_damagePath))
        return manipulation->writeAttributeValue(m_damagePath, text, Notification::PostUpdate) ==
               Notification::UpdateSucceeded;
    return manipulation->createAttribute(m_damagePath, text, Notification::PostCreate,
                                         AppConfig::ReadWriteAccess);
}

bool LoadStatusAttribute::ensureExists(const LoadStatus &status) const
{
    AppConfig::utils::RepositoryProvider *repository =
        AppConfig::utils::RepositoryProvider::getInstance();
    const auto query = repository->getAttributesQueryInterface();
    // An attribute that is already there keeps its text; the status passed in is used only for a
    // new one.
    if (query && query->getAttribute(m_path))
        return true;
    const auto manipulation = repository->getAttributesManipulationInterface();
    return manipulation &&
           manipulation->createAttribute(m_path, ConvertDataEntryLoadStatusToString(status),
                                         Notification::PostCreate, AppConfig::ReadWriteAccess);
}

// Does not look for the attribute or create it, unlike writeDamage().
bool LoadStatusAttribute::write(const LoadStatus &status) const
{
    const auto manipulation =
        AppConfig::utils::RepositoryProvider::getInstance()->getAttributesManipulationInterface();
    // Waits for the end of the write, so that successive statuses land in their order.
    return manipulation && manipulation->writeAttributeValue(
                               m_path, ConvertDataEntryLoadStatusToString(status),
                               Notification::PostUpdate) == Notification::UpdateSucceeded;
}

void LoadStatusAttribute::remove() const
{
    const auto manipulation =
        AppConfig::utils::RepositoryProvider::getInstance()->getAttributesManipulationProvider();
    // Deletes the parent node rather than single attributes, so the "loaded" and "damaged" texts
    // go together.
    if (manipulation)
        manipulation->startDeleteAttribute(m_nodePath, Notification::AnyDeletePoint);
}

} // namespace Bramlet::AppData::utils
