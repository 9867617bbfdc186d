/*
 * Shows a warning line built from two sources: the damage recorded for the current catalogue
 * storage and a note about that storage. A change of the storage name runs followStorage, which
 * turns the name into an id and watches that storage's damage. Changes of damage or note, and the
 * callback given to the translation base, run showDamage, which reads both texts again. The label
 * is hidden while both are empty.
 */
#include "CatalogDamageLabel.h"

#include <Catalog/CatalogAttributes.h>

#include <Shared/GuiContexts/Type.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace Catalog::Widgets {

// The callback uses m_label, which is initialised after the base classes, so it must not run
// before then.
CatalogDamageLabel::CatalogDamageLabel(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                       QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { showDamage(); })
    , Utilities::GuiContextVisitor(reader)
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("CatalogDamageLabel"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *icon = new QLabel(this);
    icon->setPixmap(QPixmap(QStringLiteral(":/Pellwick/Resources/warning.png")));
    layout->addWidget(icon);
    m_label->setObjectName(QStringLiteral("lblCatalogDamaged"));
    m_label->setWordWrap(true);
    // The stretch of 1 gives the text all spare width, while the icon keeps its size.
    layout->addWidget(m_label, 1);

    const QString path = getAttributePath(
        Shared::GuiContexts::Modules,
        QStringList{Attributes::cCatalog, Attributes::cDac, Attributes::cCurrentStorage});
    m_storageNotification = std::make_shared<Utilities::NotificationWrapper>(path, true, false);
    // The handler is connected before activation, so no update can arrive without one.
    m_storageNotification->connectUpdateHandler<QString>(
        [this](const QString &storageName) { followStorage(storageName); });
    m_storageNotification->setActive(true);
    // Kept as a member because showDamage reads the note from this path each time.
    m_notePath = getAttributePath(
        Shared::GuiContexts::Modules,
        QStringList{Attributes::cCatalog, Attributes::cDac, Attributes::cCurrentStorageNote});
    m_noteNotification = std::make_shared<Utilities::NotificationWrapper>(m_notePath, true, false);
    m_noteNotification->connectUpdateHandler([this] { showDamage(); });
    m_noteNotification->setActive(true);
    // Fills the label at once instead of waiting for a change. It comes last because it ends in
    // showDamage, which needs m_notePath.
    followStorage(ReadCatalogText(path));
}

CatalogDamageLabel::~CatalogDamageLabel()
{
    // The notifications first: their handlers reach this object.
    m_damageNotification.reset();
    m_noteNotification.reset();
    m_storageNotification.reset();
}

QString CatalogDamageLabel::getText() const
{
    return m_label->text();
}

void CatalogDamageLabel::followStorage(const QString &storageName)
{
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    // Missing application data, an empty name and a storage that is not found all end in a null
    // pointer, and so in an empty id.
    const auto storage = appData && !storageName.isEmpty()
                             ? appData->getStorageInterface()->getStorage(storageName)
                             : nullptr;
    m_storageId = storage ? storage->getId() : QString();
    // Ends the watch on the previous storage first; with an empty id no new one is started.
    m_damageNotification.reset();
    if (!m_storageId.isEmpty()) {
        // Findings of the background check arrive after the file was opened.
        m_damageNotification = std::make_shared<Utilities::NotificationWrapper>(
            StorageDamagePath(m_storageId), true, false);
        m_damageNotification->connectUpdateHandler([this] { showDamage(); });
        m_damageNotification->setActive(true);
    }
    showDamage();
}

void CatalogDamageLabel::showDamage()
{
    // Reads the current values rather than taking them from a notification, so every trigger gives
    // the same result.
    const QString damage = ReadStorageDamage(m_storageId);
    QStringList texts;
    if (!damage.isEmpty())
        texts << QCoreApplication::translate("Catalog::Widgets::CatalogDamageLabel",
                                             "This file is damaged, what it shows may be "
                                             "incomplete: %1")
                     .arg(damage);
    const QString note = ReadCatalogText(m_notePath);
    if (!note.isEmpty())
        texts << note;
    // With damage "x" and note "n" the text ends in "incomplete: x n"; with the note alone it is
    // just "n".
    m_label->setText(texts.join(QLatin1Char(' ')));
    setVisible(!texts.isEmpty());
}

} // namespace Catalog::Widgets
