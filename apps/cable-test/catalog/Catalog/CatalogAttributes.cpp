/*
 * Builds the attribute paths of the catalogue and reads or writes the values behind them. The path
 * functions only compose strings; the read and write functions fetch the application's repository
 * at each call. Without a repository a write does nothing and a read gives an empty text, so
 * callers need no check of their own.
 */
#include "CatalogAttributes.h"

#include <Shared/GuiContexts/Type.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/GuiContextVisitor.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace Catalog {

// Type "cable" and key "current" give catalog/dac/cable/current.
QStringList CatalogTypePathElements(const QString &type, const QString &key)
{
    return QStringList{Attributes::cCatalog, Attributes::cDac, type, key};
}

QString CatalogTypePath(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                        const QString &type, const QString &key)
{
    return Utilities::GuiContextVisitor(context).getAttributePath(
        Shared::GuiContexts::Modules, CatalogTypePathElements(type, key));
}

QString DeviceSelectionPath(const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
                            const QString &type, const QString &key)
{
    // No "dac" element here, unlike CatalogTypePathElements(): the device's copy lies at
    // catalog/cable/current.
    return Utilities::GuiContextVisitor(deviceContext)
        .getAttributePath(Shared::GuiContexts::Modules,
                          QStringList{Attributes::cCatalog, type, key});
}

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
    // The null test must come first, as a missing repository also leaves attribute null.
    if (!attribute || !attribute->readValue(value, QMetaType::QString))
        return QString();
    return value.toString();
}

QString StorageDamagePath(const QString &storageId)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    return appConfig ? appConfig->getPathFromPathElements(
                           {QStringLiteral("appdata"), storageId, QStringLiteral("damaged")})
                     : QString();
}

QString ReadStorageDamage(const QString &storageId)
{
    // An empty id stops here, before a path without a storage element is built.
    return storageId.isEmpty() ? QString() : ReadCatalogText(StorageDamagePath(storageId));
}

} // namespace Catalog
