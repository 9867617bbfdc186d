#pragma once

#include <Shared/Localization/TranslatableWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <memory>

class QLabel;

namespace Utilities {
class NotificationWrapper;
}

namespace Catalog::Widgets {

// Tells the operator that the current catalogue file is damaged and what the data repository
// found, so that missing or wrong items are not taken for the catalogue's content. Hidden while
// the file is sound. Also tells why the file is opened read-only, when it is.
class CatalogDamageLabel : public Shared::Localization::TranslatableWidget,
                           public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    CatalogDamageLabel(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                       QWidget *parent);
    ~CatalogDamageLabel() override;

    // The text shown, empty while the file is sound.
    QString getText() const;

private:
    void followStorage(const QString &storageName);
    void showDamage();

    QLabel *m_label;
    QString m_storageId;
    QString m_notePath;
    std::shared_ptr<Utilities::NotificationWrapper> m_storageNotification;
    std::shared_ptr<Utilities::NotificationWrapper> m_noteNotification;
    std::shared_ptr<Utilities::NotificationWrapper> m_damageNotification;
};

} // namespace Catalog::Widgets
