#pragma once

#include <Shared/GuiContexts/ReaderInterface.h>

#include <QString>
#include <QStringList>
#include <QVariant>

// Names of the catalogue's configuration attributes below <modules>/catalog/dac and of its
// per-type attributes below <modules>/catalog/dac/<type key>.
namespace Catalog::Attributes {

inline const QString cCatalog = QStringLiteral("catalog");
inline const QString cDac = QStringLiteral("dac");

inline const QString cCurrentStorage = QStringLiteral("current_dac_storage");
inline const QString cCurrentStorageUrl = QStringLiteral("current_dac_storage_url");
inline const QString cCurrentStorageStatus = QStringLiteral("current_dac_storage_status");
// Why the current catalogue file is opened read-only; empty when it is not.
inline const QString cCurrentStorageNote = QStringLiteral("current_dac_storage_note");
inline const QString cSimpleMode = QStringLiteral("current_catalog_simple_mode");

inline const QString cLoader = QStringLiteral("loader");
inline const QString cEntry = QStringLiteral("entry");
inline const QString cCurrent = QStringLiteral("current");
inline const QString cCurrentAction = QStringLiteral("current_action");
inline const QString cLastCreated = QStringLiteral("last_created");

inline const QString cActionInfo = QStringLiteral("info");
inline const QString cActionSearch = QStringLiteral("search");
inline const QString cActionCreate = QStringLiteral("create");

} // namespace Catalog::Attributes

namespace Catalog {

// catalog/dac/<type>/<key>: below <modules>, the attribute of a catalogue type.
QStringList CatalogTypePathElements(const QString &type, const QString &key);
// <modules>/catalog/dac/<type>/<key> of the context. The one place of a type's current element,
// entry and loader: the catalogue writes them there, every device and screen reads them there.
QString CatalogTypePath(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                        const QString &type, const QString &key);

// <device>/catalog/<type>/<key> of a device's context (its getDeviceContext()): the device's
// copy of the selection in its open measurement file ("entry", "current") and its running test.
// The measurement storage controller and the result handler write them there, the device's
// screens and live calculators read them there.
QString DeviceSelectionPath(const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
                            const QString &type, const QString &key);

// Writes a catalogue attribute as every catalogue object does (any update point); the result is
// not looked at.
void WriteCatalogAttribute(const QString &path, const QVariant &value);
// The attribute's value as text; empty when it is missing.
QString ReadCatalogText(const QString &path);
// Where the data repository publishes what it found damaged in the storage's file.
QString StorageDamagePath(const QString &storageId);
// What the data repository found damaged in the storage's file; empty while it found nothing.
QString ReadStorageDamage(const QString &storageId);

} // namespace Catalog
