#pragma once

#include <Utilities/DataEntryMonitor.h>

#include <QObject>
#include <QString>

#include <memory>

namespace Utilities {
class NotificationWrapper;
}

// Watches the data entry whose uuid the attribute at a path holds, and follows the attribute:
// another uuid switches the watched entry, an empty one stops the watch.
class DacDataEntryMonitor : public QObject
{
    Q_OBJECT

public:
    explicit DacDataEntryMonitor(const QString &path);
    ~DacDataEntryMonitor() override;

    // Null when no entry is watched or it has no such element.
    std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface>
    getElement(const QString &uuid);
    // Null when no entry is watched.
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> getEntry();
    // The entry that the attribute names now, null for none: the one watched once the
    // attribute's notification has run. What is stored goes there, also in the meantime.
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> getNamedEntry() const;

Q_SIGNALS:
    void loadStatusChanged(const Utilities::DataEntryMonitor::LoadStatus &loadStatus);
    void elementAdded(const QString &uuid);

private:
    QString m_path;
    std::shared_ptr<Utilities::DataEntryMonitor> m_entryMonitor;
    std::shared_ptr<Utilities::NotificationWrapper> m_attributeWatcher;
};
