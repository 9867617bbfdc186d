/*
 * Keeps a list of layout entries and mirrors it into the configuration repository. Additions and
 * removals travel as signals: the public methods and the two action attributes raise the same
 * pair, and the handlers connected to it make the change. A handler updates the list under the
 * lock, releases the lock and then creates or deletes the entry's two attributes. The
 * identification is the key throughout, so a second entry with the same one is turned away.
 * Without a repository the list still works, only without the mirror.
 */
#include "LayoutInstanceList.h"

#include <Shared/Layout/LayoutApplicationEntryConverter.h>
#include <Shared/Logging/Log.h>
#include <Shared/Synchronization/ScopedLock.h>

#include <Utilities/AttributeLists.h>
#include <Utilities/Layout/LayoutElementActionAttribute.h>
#include <Utilities/Layout/LayoutPaths.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QJsonDocument>

#include <algorithm>

namespace Utilities::Layout {

namespace {

// The lock target is a shared pointer to the list itself, so the list must already be owned by
// one; the constructor therefore can't take this lock.
std::shared_ptr<const Shared::Synchronization::Lockable>
LayoutInstanceListLockTarget(const LayoutInstanceList *list)
{
    // Taking the lock does not change the list.
    return const_cast<LayoutInstanceList *>(list)->getSharedFromThis();
}

} // namespace

// The visitor keeps the client's own context, which getId() reports, while m_entryContexts extends
// the modules paths of that context down to the entry root.
LayoutInstanceList::LayoutInstanceList(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &applicationIdentification)
    : Shared::Synchronization::SharedLockable<LayoutInstanceList>(QMutex::Recursive)
    , Utilities::GuiContextVisitor(context)
    , m_applicationIdentification(applicationIdentification)
    , m_entryContexts(std::make_shared<Shared::GuiContexts::SuffixedGuiContexts>(
          context,
          QMap<Shared::GuiContexts::Type, QStringList>{
              {Shared::GuiContexts::Modules, LayoutEntriesElements(applicationIdentification)}}))
    , m_addAttribute(std::make_shared<LayoutElementActionAttribute>(Add))
    , m_removeAttribute(std::make_shared<LayoutElementActionAttribute>(Remove))
{
    // The handlers are connected before the attributes exist, so a write that arrives right after
    // their creation already finds a receiver.
    connect(this, &LayoutInstanceList::newEntryAdded, this, &LayoutInstanceList::onNewEntryAdded);
    connect(this, &LayoutInstanceList::existingEntryRemoved, this,
            &LayoutInstanceList::onExistingEntryRemoved);
    // The attributes' signals are passed on as the list's own, so a write into the repository
    // takes the same way as a direct call.
    connect(m_addAttribute.get(), &LayoutElementActionAttribute::newEntryAdded, this,
            &LayoutInstanceList::newEntryAdded);
    connect(m_removeAttribute.get(), &LayoutElementActionAttribute::existingEntryRemoved, this,
            &LayoutInstanceList::existingEntryRemoved);

    // Every creation and deletion here waits until it is done, so that a request that follows
    // at once finds the attributes as the previous one left them.
    const auto appConfig = getAppConfig();
    if (!appConfig)
        return;
    const auto manipulation = appConfig->getAttributesManipulationInterface();
    manipulation->createCustomAttribute(getEntryPath({QStringLiteral("add")}), QVariant(),
                                        m_addAttribute, Bramlet::Notification::PostCreate,
                                        Bramlet::AppConfig::ReadWriteAccess);
    manipulation->createCustomAttribute(getEntryPath({QStringLiteral("remove")}), QVariant(),
                                        m_removeAttribute, Bramlet::Notification::PostCreate,
                                        Bramlet::AppConfig::ReadWriteAccess);
}

// The attributes created here stay in the repository; the action objects outlive the list.
LayoutInstanceList::~LayoutInstanceList() = default;

// Requests are emitted without the lock: a request from the GUI thread runs its handler at once,
// and the handler writes the mirror into the repository, whose locks come before the list's (a
// read of the list attribute's text form takes the list's lock under the attribute's).
void LayoutInstanceList::addLayoutEntry(const Shared::Layout::LayoutApplicationEntryConstPtr &entry)
{
    Q_EMIT newEntryAdded(entry);
}

// Adds to the list and keeps what it holds: with the identifications a and b present, passing b
// and c leaves a, b and c, and the second b is logged and dropped.
void LayoutInstanceList::setLayoutEntries(
    const QList<Shared::Layout::LayoutApplicationEntryConstPtr> &entries)
{
    for (const auto &entry : entries)
        Q_EMIT newEntryAdded(entry);
}

bool LayoutInstanceList::removeLayoutEntry(const QString &identification)
{
    {
        // The block gives up the lock before the signal is emitted; the handler checks again,
        // since the entry may go in between.
        const Shared::Synchronization::ScopedLock lock(LayoutInstanceListLockTarget(this));
        if (!checkIfEntryExists(identification))
            return false;
    }
    Q_EMIT existingEntryRemoved(identification);
    // True means that the entry was found and its removal requested; after a call from another
    // thread the handler may still have to run.
    return true;
}

QList<Shared::Layout::LayoutApplicationEntryConstPtr> LayoutInstanceList::entries() const
{
    // The caller gets its own copy of the list, which later additions and removals don't change;
    // the entries in it are shared.
    const Shared::Synchronization::ScopedLock lock(LayoutInstanceListLockTarget(this));
    return m_entries;
}

QString LayoutInstanceList::getId() const
{
    return getContext(Shared::GuiContexts::Modules);
}

void LayoutInstanceList::onNewEntryAdded(
    const Shared::Layout::LayoutApplicationEntryConstPtr &entry)
{
    // Null entries stop here, which lets the searches below dereference each held entry without a
    // check.
    if (!entry)
        return;
    const QString identification = entry->getIdentification();
    {
        const Shared::Synchronization::ScopedLock lock(LayoutInstanceListLockTarget(this));
        if (checkIfEntryExists(identification)) {
            MODULE_LOG().warning()
                << "LayoutInstanceList::onNewEntryAdded() can not add the "
                   "requested entry="
                << identification
                << ", entry exists already in application=" << m_applicationIdentification;
            return;
        }
        m_entries.append(entry);
    }
    // The handlers run in the list's thread one after the other, so the mirror writes keep the
    // order of the requests without the lock.

    const auto appConfig = getAppConfig();
    if (!appConfig)
        return;
    const auto manipulation = appConfig->getAttributesManipulationInterface();
    // For the entry "plot" the object goes to "instances", "plot" and the JSON text to "json",
    // "plot" below the entry root. onExistingEntryRemoved() deletes the same two paths, so a
    // change to either has to be made in both handlers.
    manipulation->createAttribute(getEntryPath({LayoutInstancesKey(), identification}),
                                  QVariant::fromValue(entry), Bramlet::Notification::PostCreate,
                                  Bramlet::AppConfig::ReadWriteAccess);
    const QJsonDocument json(Shared::Layout::LayoutApplicationEntryConverter::
                                 ConvertLayoutApplicationEntryInstanceToJson(entry));
    manipulation->createAttribute(getEntryPath({QStringLiteral("json"), identification}),
                                  QString::fromUtf8(json.toJson(QJsonDocument::Compact)),
                                  Bramlet::Notification::PostCreate,
                                  Bramlet::AppConfig::ReadWriteAccess);
}

void LayoutInstanceList::onExistingEntryRemoved(const QString &identification)
{
    {
        const Shared::Synchronization::ScopedLock lock(LayoutInstanceListLockTarget(this));
        // A second removal of the same entry ends here, before the repository is touched.
        if (!checkIfEntryExists(identification)) {
            MODULE_LOG().warning()
                << "LayoutInstanceList::onExistingEntryRemoved() can not "
                   "remove the requested entry="
                << identification
                << ", entry not found in application=" << m_applicationIdentification;
            return;
        }
        // At most one entry matches, as onNewEntryAdded() refuses duplicates; the others keep
        // their order.
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                       [&identification](const auto &entry) {
                                           return entry->getIdentification() == identification;
                                       }),
                        m_entries.end());
    }

    const auto appConfig = getAppConfig();
    if (!appConfig)
        return;
    const auto manipulation = appConfig->getAttributesManipulationInterface();
    manipulation->deleteAttribute(getEntryPath({LayoutInstancesKey(), identification}),
                                  Bramlet::Notification::PostDelete);
    manipulation->deleteAttribute(getEntryPath({QStringLiteral("json"), identification}),
                                  Bramlet::Notification::PostDelete);
}

bool LayoutInstanceList::checkIfEntryExists(const QString &identification) const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(), [&identification](const auto &entry) {
        return entry->getIdentification() == identification;
    });
}

// Needs a repository: the pointer is used unchecked, so callers test getAppConfig() first. For the
// application "scan" and the elements "json", "plot" the path is the client's modules path
// followed by layouts, scan, layout, entries, json, plot.
QString LayoutInstanceList::getEntryPath(const QStringList &elements) const
{
    const auto appConfig =
        std::const_pointer_cast<Bramlet::AppConfig::Interfaces::RepositoryInterface>(
            getAppConfig());
    return appConfig->getPathFromPathElements(
        m_entryContexts->getGuiContextByType(Shared::GuiContexts::Modules) + elements);
}

} // namespace Utilities::Layout
