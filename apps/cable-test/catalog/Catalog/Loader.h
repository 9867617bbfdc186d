#pragma once

#include "DataEntryConsumer.h"

#include <QObject>
#include <QString>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataElementInterface;
class DataEntryInterface;
} // namespace Bramlet::AppData::Interfaces

namespace Utilities {
class DataEntryMonitor;
class NotificationWrapper;
class StorageMonitor;
} // namespace Utilities

namespace Catalog {

// Keeps one catalogue type's data entry in the current catalogue storage: follows the storage
// name, creates the entry when the storage lacks it (with the type's default elements), publishes
// the entry's uuid, and makes the element that an editor has just saved the type's current item.
class Loader : public QObject, public DataEntryConsumer
{
    Q_OBJECT
    Q_INTERFACES(Catalog::DataEntryConsumer)

public:
    using Ptr = std::shared_ptr<Loader>;

    Loader(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, const QString &typeKey,
           const QString &classification, const QString &entryName,
           const QStringList &basicPropertyNames, int categoryType, const QString &categoryDetail);
    ~Loader() override;

    // Called once with an entry this loader has just created in a storage.
    virtual void appendDefaultElements(
        const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &entry);

    // Makes the element current when its uuid is the one an editor saved last
    // (<type>/"last_created"); any other element leaves the selection alone.
    void
    loadElement(const std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> &element);

Q_SIGNALS:
    void dacStorageNameChanged(const QString &storageName);

private Q_SLOTS:
    void onElementAdded(const QString &strUuid);

private:
    void onDacStorageNameChanged(const QString &storageName);
    void onStorageLoadStatusChanged(int status);

    int m_categoryType;
    QString m_categoryDetail;
    std::shared_ptr<Utilities::StorageMonitor> m_storageMonitor;
    std::shared_ptr<Utilities::DataEntryMonitor> m_entryMonitor;
    std::shared_ptr<Utilities::NotificationWrapper> m_storageNameNotification;
};

// The type of the loader attributes' values, registered under this name.
using LoaderPtr = Loader::Ptr;

} // namespace Catalog

Q_DECLARE_METATYPE(Catalog::LoaderPtr)
