#pragma once

#include <Shared/Export.h>
#include <Shared/Layout/LayoutApplicationEntry.h>

#include <Bramlet/AppConfig/Interfaces/CustomAttributeDataInterface.h>

#include <QObject>
#include <QString>
#include <QVariant>

namespace Utilities::Layout {

enum LayoutElementAction : int { Add = 0, Remove = 1 };

// The object behind the "add" and "remove" attributes of a layout application's entries: a
// write into "add" (entry JSON: a document, a file or text) emits every entry it holds, a write
// into "remove" emits the entry identification written, both in the object's thread once the
// write is done.
class QUENBY_EXPORT LayoutElementActionAttribute
    : public QObject,
      public Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface
{
    Q_OBJECT
    Q_INTERFACES(Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface)

public:
    explicit LayoutElementActionAttribute(const LayoutElementAction &action);
    ~LayoutElementActionAttribute() override;

    // Turns the requested value into a request; the stored value stays as it is. False only for
    // an unknown action: entry JSON is read later, on the object's own thread.
    bool write(QVariant &stored, const QVariant &value) const override;
    bool read(const QVariant &stored, QVariant &value) const override;

Q_SIGNALS:
    void newEntryAdded(const Shared::Layout::LayoutApplicationEntryConstPtr &entry) const;
    void newEntryRequested(const QVariant &entryData) const;
    void existingEntryRemoved(const QString &identification) const;
    void removalRequested(const QString &identification) const;

private:
    // Emits one entry per member of the JSON object, in member name order.
    bool onLayoutEntryAdd(const QVariant &entryData) const;

    const LayoutElementAction m_action;
};

} // namespace Utilities::Layout
