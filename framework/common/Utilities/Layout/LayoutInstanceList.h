#pragma once

#include <Shared/Export.h>
#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutApplicationEntry.h>
#include <Shared/Synchronization/SharedLockable.h>

#include <Utilities/GuiContextVisitor.h>

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <memory>

namespace Utilities::Layout {

class LayoutElementActionAttribute;

// The live entries of one layout application. Entries are added and removed by emitting the
// requests (directly, or by writing into the "add" and "remove" attributes below the entry
// root); the list then updates itself and mirrors each entry, as object and as JSON text, below
// the entry root. Owned by a shared pointer; lives in the GUI thread.
class QUENBY_EXPORT LayoutInstanceList
    : public Shared::Synchronization::SharedLockable<LayoutInstanceList>,
      public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    LayoutInstanceList(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                       const QString &applicationIdentification);
    ~LayoutInstanceList() override;

    void addLayoutEntry(const Shared::Layout::LayoutApplicationEntryConstPtr &entry);
    void setLayoutEntries(const QList<Shared::Layout::LayoutApplicationEntryConstPtr> &entries);
    // False, and nothing emitted, when no entry has this entry identification.
    bool removeLayoutEntry(const QString &identification);
    QList<Shared::Layout::LayoutApplicationEntryConstPtr> entries() const;

    // The path of the client's modules context.
    QString getId() const override;

Q_SIGNALS:
    void newEntryAdded(const Shared::Layout::LayoutApplicationEntryConstPtr &entry);
    void existingEntryRemoved(const QString &identification);

private Q_SLOTS:
    void onNewEntryAdded(const Shared::Layout::LayoutApplicationEntryConstPtr &entry);
    void onExistingEntryRemoved(const QString &identification);

private:
    // Called under the lock only.
    bool checkIfEntryExists(const QString &identification) const;
    // The entry root followed by the elements.
    QString getEntryPath(const QStringList &elements) const;

    QList<Shared::Layout::LayoutApplicationEntryConstPtr> m_entries;
    QString m_applicationIdentification;
    std::shared_ptr<Shared::GuiContexts::SuffixedGuiContexts> m_entryContexts;
    std::shared_ptr<LayoutElementActionAttribute> m_addAttribute;
    std::shared_ptr<LayoutElementActionAttribute> m_removeAttribute;
};

using LayoutInstanceListPtr = std::shared_ptr<LayoutInstanceList>;
using LayoutInstanceListConstPtr = std::shared_ptr<const LayoutInstanceList>;

} // namespace Utilities::Layout

Q_DECLARE_METATYPE(Utilities::Layout::LayoutInstanceListPtr)
Q_DECLARE_METATYPE(Utilities::Layout::LayoutInstanceListConstPtr)
