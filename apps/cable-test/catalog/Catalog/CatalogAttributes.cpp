#include "CatalogAttributes.h"

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace Catalog {

void WriteCatalogAttribute(const QString &path, const QVariant &value)
{
    if (const auto appConfig = Utilities::GetAppConfigRepositoryInterface())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, value, Bramlet::Notification::AnyUpdatePoint);
}

QString ReadCatalogText(const QString &path)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    const auto attribute =
        appConfig ? appConfig->getAttributesQueryInterface()->getAttribute(path) : nullptr;
    QVariant value;
    if (!attribute || !attribute->readValue(value, QMetaType::QString))
        return QString();
    return value.toString();
}

} // namespace Catalog
