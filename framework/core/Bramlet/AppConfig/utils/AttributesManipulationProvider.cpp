/*
 * Turns creates, writes and deletes given by path into tasks, and runs them on the calling thread
 * where the order of writes and the point waited for allow it. Each operation has a start half,
 * which finds the node and makes the task, and a wait half, which runs or awaits it and reads the
 * result from its observer. Kept paths take a shorter way: startKeptRun() fills a run from the
 * state remembered between calls, and runKeptCreate() or runKeptWrite() does the work without a
 * task, sending the reports itself. The structure version and the registrations generation tell
 * when that state is out of date.
 */
#include "AttributesManipulationProvider.h"

#include <Bramlet/AppConfig/Attributes/AttributeCreateTask.h>
#include <Bramlet/AppConfig/Attributes/AttributeUpdateTask.h>
#include <Bramlet/AppConfig/Attributes/CustomAttributeFunctions.h>
#include <Bramlet/AppConfig/utils/ObjectThreadCall.h>

#include <Shared/SettingsWrapper/SettingsWrapper.h>

namespace Bramlet::AppConfig::utils {

// The node cache must not be null, as the root is taken from it. The pool is held by a plain
// pointer and not owned, so it has to outlive the provider.
AttributesManipulationProvider::AttributesManipulationProvider(
    const std::shared_ptr<NodePathCache> &nodes, Notification::ThreadPool *pool,
    const RegistrationsSource &registrations)
    : InternalSettingsProvider(nullptr)
    , m_root(nodes->getRoot())
    , m_pool(pool)
    , m_nodes(nodes)
    , m_registrations(registrations)
{}

AttributesManipulationProvider::~AttributesManipulationProvider() = default;

Interfaces::KeptPathInterface::Ptr AttributesManipulationProvider::keepPath(const QString &)
{
    return nullptr;
}

AttributesManipulationProvider::KeptPathState
AttributesManipulationProvider::makeKeptPathState(const QString &path) const
{
    // Nothing is looked up yet: the attribute pointer is empty and both counters are 0, so the
    // first call finds the attribute and loads the registrations.
    KeptPathState state;
    state.path = path;
    // As a create task below the root reports its path.
    state.createdPath = Attributes::AppendToPath(m_root->getNodePath(), path);
    return state;
}

Attributes::Attribute::Ptr
AttributesManipulationProvider::currentKeptAttribute(const KeptPathState &state)
{
    // Makes no look-up, so null can also mean that the attribute is still at the path but the tree
    // changed somewhere, or that the attribute itself is gone.
    return Shared::Hierarchy::GetHierarchyStructureVersion() == state.nodeVersion
               ? state.node.lock()
               : nullptr;
}

Attributes::Attribute::Ptr
AttributesManipulationProvider::findKeptAttribute(KeptPathState &state) const
{
    // The attribute kept is still at the path while no tree changed its shape; otherwise it is
    // looked up as a call by path looks it up. Read before the look-up: a change during it counts
    // after.
    const quint64 version = Shared::Hierarchy::GetHierarchyStructureVersion();
    // An equal version alone is not enough, as the state holds the attribute only weakly.
    if (version == state.nodeVersion) {
        if (auto attribute = state.node.lock())
            return attribute;
    }
    // A node of another kind at the path counts as no attribute.
    auto attribute = std::dynamic_pointer_cast<Attributes::Attribute>(m_nodes->find(state.path));
    state.node = attribute;
    // The version stored is the one read before the look-up: if it was 7 and the tree moved to 8
    // meanwhile, the next call sees 8 against 7 and searches again. A miss is not remembered,
    // since the empty pointer makes the next call search too.
    state.nodeVersion = attribute ? version : 0;
    state.nodePath = attribute ? attribute->getNodePath()->getFullPath() : QString();
    return attribute;
}

void AttributesManipulationProvider::startKeptRun(KeptRun &run, KeptPathState &state,
                                                  const bool &write)
{
    // Every early return leaves the run without its count, so isStarted() is false and the caller
    // has to take the way of a call by path.
    if (!m_registrations.load || !m_registrations.generation || !m_pool->isTaskProcessingEnabled())
        return;
    // Only writes must wait their turn behind the thread's earlier ones; a create goes on here
    // regardless of them.
    if (write && m_pool->hasUnfinishedWritesOfCurrentThread())
        return;
    const auto attribute = findKeptAttribute(state);
    if (!attribute)
        return;
    run.attribute = attribute;
    // Read before the tables: a change meanwhile moves it for the next call.
    const quint64 generation = m_registrations.generation->load(std::memory_order_acquire);
    // The tables are loaded again only after a change: with 3 in the state and 4 in the source
    // they are loaded and 4 is kept, and further calls reuse them until the source moves on.
    if (generation != state.registrationsGeneration) {
        state.registrations = m_registrations.load();
        state.registrationsGeneration = generation;
    }
    // Points into the state, so the state must neither move nor be destroyed before the run is
    // over.
    run.registrations = &state.registrations;
    // Set last, because isStarted() judges by it alone: once it holds, the attribute and the
    // registrations are in place as well.
    run.counted.emplace(m_pool);
}

bool AttributesManipulationProvider::runKeptCreate(KeptRun &run, KeptPathState &state,
                                                   const QVariant &value, const int &accessMode)
{
    // A task made before the pool stopped is not run once it has.
    if (!m_pool->isTaskProcessingEnabled())
        return false;
    // Needs a started run; in any other the registrations pointer is still null.
    const auto &registration = run.registrations->creates;
    const Attributes::CreatedValueReaderFactory readerFor(m_root);
    // The memo in the state is asked first, so a path that no registration may hear costs no
    // dispatch.
    const auto report = [&](const Notification::CreateObserver::ResultType &pair) {
        if (state.creates.mayHear(registration, state.createdPath)) {
            Notification::DispatchCreateNotification(registration, state.createdPath, pair.first,
                                                     pair.second, readerFor(pair, state.path));
        }
    };
    // Reported before the version is compared below, so that a change of the tree up to the end of
    // this report is still noticed.
    report({Notification::PreCreate, true});
    Attributes::Attribute::Details details;
    details.value = value;
    details.accessMode = accessMode;
    // Looked up by the path again, as a task would, when the tree changed its shape meanwhile.
    const Attributes::Attribute::Ptr attribute =
        Shared::Hierarchy::GetHierarchyStructureVersion() == state.nodeVersion
            ? run.attribute.lock()
            : nullptr;
    // Without a current attribute, because the tree changed or the attribute is gone, the create
    // starts from the root and the path.
    const bool created =
        attribute ? Attributes::RecreateAttribute(attribute, details)
                  : Attributes::CreateAttributeBelow(m_root, m_nodes, state.path, details);
    // Reported for a failed create too, with false as its result.
    report({Notification::PostCreate, created});
    return created;
}

Notification::UpdateResult
AttributesManipulationProvider::runKeptWrite(KeptRun &run, KeptPathState &state,
                                             const QVariant &value,
                                             const Notification::UpdatePoint &point)
{
    using Pair = Notification::UpdateObserver::ResultType;
    // The pool may have been stopped between startKeptRun() and this call.
    if (!m_pool->isTaskProcessingEnabled())
        return Notification::UpdateNotProcessed;
    const auto &registration = run.registrations->updates;
    // As a task, the write holds the attribute only weakly.
    Attributes::AttributeReference reference(run.attribute,
                                             Attributes::AttributeReference::LocalizationWeakPtr());
    // The update works on its own copy of the value. The report function holds this copy, the old
    // value and the serial by reference, so each report passes them on as they are at that point.
    QVariant newValue = value;
    QVariant oldValue;
    quint64 serial = 0;
    // Two results are kept: the first pair that reaches the caller's point, and the last pair
    // reported at all, for an update that ends before that point.
    std::optional<Pair> reached;
    Pair last;
    const auto report = [&](const Pair &pair) {
        last = pair;
        // Each report gives the node's path then, as a task's does.
        QString found;
        // The remembered path serves while the tree keeps its shape and saves building it for each
        // report. The string for a fresh path is declared outside the branch because the pointer
        // is still used after it.
        const QString *path = &state.nodePath;
        if (Shared::Hierarchy::GetHierarchyStructureVersion() != state.nodeVersion) {
            const auto node = run.attribute.lock();
            if (!node)
                return;
            found = node->getNodePath()->getFullPath();
            path = &found;
        }
        if (state.updates.mayHear(registration, *path)) {
            Notification::DispatchUpdateNotification(registration, *path, pair.first, pair.second,
                                                     oldValue, newValue, serial);
        }
        // Only the first match is kept. The update still runs to its end, but what later points
        // report no longer changes the result returned.
        if (!reached && Notification::HasReachedWaitPoint(point, pair))
            reached = pair;
    };
    Attributes::RunAttributeUpdate(reference, newValue, oldValue, serial, report);
    const Pair result = reached ? *reached : last;
    // A point of 0 means that nothing was reported, so there is no result to pass on.
    return result.first == 0 ? Notification::UpdateNotProcessed : result.second;
}

AttributesManipulationProvider::StartedCreate
AttributesManipulationProvider::startCreate(const QString &path, const QVariant &details,
                                            const Notification::CreatePoint &point)
{
    StartedCreate create;
    // The empty result has no observer, which WaitForCreate() turns into false.
    if (!m_pool->isTaskProcessingEnabled())
        return create;
    // A create waited for to its end runs on the creator's thread.
    if (point == Notification::PostCreate) {
        // This only makes the task. It does nothing until WaitForCreate() runs it, whereas a task
        // for an earlier point is handed to the pool at once.
        create.localTask = m_pool->makeLocalCreateTask(m_root, path, details, point);
        create.observer = create.localTask ? create.localTask->getObserver() : nullptr;
    } else {
        create.observer = m_pool->startCreateTask(m_root, path, details, point);
    }
    return create;
}

// Takes the create by value: its task has a single owner, so a caller has to move a stored one in
// and can wait for it only once.
bool AttributesManipulationProvider::WaitForCreate(StartedCreate create)
{
    if (!create.observer)
        return false;
    if (create.localTask) {
        create.localTask->run();
        // Its end finishes the observer, also when the pool refused to run it: nothing to wait for.
        create.localTask.reset();
    } else {
        ObjectThreadCall::WaitFor(create.observer);
    }
    // Read only after the task has ended or the wait is over; the second member is the success
    // reported with the point.
    return create.observer->getLastValue().second;
}

AttributesManipulationProvider::StartedCreate
AttributesManipulationProvider::startCreateAttribute(const QString &path, const QVariant &value,
                                                     const Notification::CreatePoint &point,
                                                     const int &accessMode)
{
    Attributes::AttributeCreateData::AttributeCreateDataDetails details;
    details.value = value;
    details.accessMode = accessMode;
    return startCreate(path, QVariant::fromValue(Attributes::AttributeCreateData(path, details)),
                       point);
}

AttributesManipulationProvider::StartedCreate
AttributesManipulationProvider::startCreateCustomAttribute(
    const QString &path, const QVariant &value, const Notification::CreatePoint &point,
    const Interfaces::CustomAttributeDataInterface::Ptr &customData, const int &accessMode)
{
    // Without custom data nothing is started, and createCustomAttribute() returns false.
    if (!customData)
        return {};
    return startCreate(
        path,
        QVariant::fromValue(Attributes::AttributeCreateData(
            path, Attributes::MakeCustomAttributeDetails(value, customData, accessMode))),
        point);
}

AttributesManipulationProvider::StartedWrite
AttributesManipulationProvider::startWriteAttributeValue(const QString &path, const QVariant &value,
                                                         const Notification::UpdatePoint &point)
{
    if (!m_pool->isTaskProcessingEnabled())
        return {};
    Shared::Hierarchy::HierarchyNode::Ptr node = m_nodes->find(path);
    if (!node) {
        // Without settings, or without this entry in them, a missing attribute is not created and
        // the write counts as not started.
        const auto settings = getInternalSettings();
        const bool createMissing =
            settings &&
            settings->getValue<bool>(QStringLiteral("repository"),
                                     QStringLiteral("automatic_create_through_updates"), false);
        // The attribute is created empty and waited for to PostCreate, so that the look-up after
        // it can find the node. The value itself arrives through the ordinary write below, so this
        // start call can block for the length of a create.
        if (createMissing &&
            createAttribute(path, QVariant(), Notification::PostCreate, ReadWriteAccess)) {
            node = m_nodes->find(path);
        }
    }
    return startWrite(node, value, point);
}

AttributesManipulationProvider::StartedWrite
AttributesManipulationProvider::startWriteOfExistingAttribute(
    const QString &path, const QVariant &value, const Notification::UpdatePoint &point)
{
    if (!m_pool->isTaskProcessingEnabled())
        return {};
    // A path without a node gives null here, which startWrite() answers with a write that is not
    // started.
    return startWrite(m_nodes->find(path), value, point);
}

AttributesManipulationProvider::StartedWrite
AttributesManipulationProvider::startWrite(const Shared::Hierarchy::HierarchyNode::Ptr &node,
                                           const QVariant &value,
                                           const Notification::UpdatePoint &point)
{
    StartedWrite write;
    if (!node)
        return write;
    // From here on a missing observer means that the pool made no task, which WaitForWrite()
    // reports as UpdateError and not as UpdateNotProcessed.
    write.notStarted = false;
    // Every write is waited for, so it runs on the writer's thread, unless earlier writes of
    // that thread are still under way: then it goes to the pool behind them, which keeps their
    // order.
    if (!m_pool->hasUnfinishedWritesOfCurrentThread()) {
        // Running at once is right only with no earlier write pending: if a write of 1 were still
        // queued and 2 were written here, the queued one would come later and leave 1 behind.
        write.localTask = m_pool->makeLocalUpdateTask(node, value, point);
        write.observer = write.localTask ? write.localTask->getObserver() : nullptr;
    } else {
        write.observer = m_pool->startUpdateTask(node, value, point);
    }
    return write;
}

Notification::UpdateResult AttributesManipulationProvider::WaitForWrite(StartedWrite write)
{
    // Tells the two cases without an observer apart: processing disabled or no attribute, against
    // a task that could not be made.
    if (!write.observer)
        return write.notStarted ? Notification::UpdateNotProcessed : Notification::UpdateError;
    Notification::UpdateObserver::ResultType pair;
    if (write.localTask) {
        write.localTask->run();
        // Its end finishes the observer, also when the pool refused to run it: nothing to wait for.
        write.localTask.reset();
        // The result at the point waited for, as a writer woken there reads it.
        pair = write.observer->getReachedValue();
    } else {
        ObjectThreadCall::WaitFor(write.observer);
        // The pool's task may still be going on; the wait ends at the point asked for, not
        // necessarily at the end of the task.
        pair = write.observer->getLastValue();
    }
    // A task dropped before it ran (the pool was stopped) reported no point at all.
    return pair.first == 0 ? Notification::UpdateNotProcessed : pair.second;
}

Notification::DeleteObserver::Ptr
AttributesManipulationProvider::startDeleteAttribute(const QString &path,
                                                     const Notification::DeletePoint &point)
{
    // All refusals here give a null observer, which deleteAttribute() turns into false.
    if (!m_pool->isTaskProcessingEnabled())
        return {};
    const Shared::Hierarchy::HierarchyNode::Ptr node = m_root->findChildByRelativePath(path);
    // The empty path finds the root, whose delete would empty the whole repository.
    if (!node || node == m_root)
        return {};
    // Unlike creates and writes, a delete goes to the pool whatever point is waited for.
    return m_pool->startDeleteTask(node, path, point);
}

bool AttributesManipulationProvider::createAttribute(const QString &path, const QVariant &value,
                                                     const Notification::CreatePoint &point,
                                                     const int &accessMode)
{
    // With PostCreate the whole create runs on this thread inside WaitForCreate(); with an earlier
    // point the call can return while the pool is still creating.
    return WaitForCreate(startCreateAttribute(path, value, point, accessMode));
}

bool AttributesManipulationProvider::createCustomAttribute(
    const QString &path, const QVariant &value,
    const Interfaces::CustomAttributeDataInterface::Ptr &customData,
    const Notification::CreatePoint &point, const int &accessMode)
{
    // The point and the custom data change places between the two signatures.
    return WaitForCreate(startCreateCustomAttribute(path, value, point, customData, accessMode));
}

Notification::UpdateResult
AttributesManipulationProvider::writeAttributeValue(const QString &path, const QVariant &value,
                                                    const Notification::UpdatePoint &point)
{
    // A node that is not found gives UpdateNotProcessed, unless the settings let the write create
    // it.
    return WaitForWrite(startWriteAttributeValue(path, value, point));
}

bool AttributesManipulationProvider::deleteAttribute(const QString &path,
                                                     const Notification::DeletePoint &point)
{
    const auto observer = startDeleteAttribute(path, point);
    if (!observer)
        return false;
    ObjectThreadCall::WaitFor(observer);
    // The wait has to come first, as the observer holds the delete's result only once the point is
    // reached.
    return observer->getLastValue().second;
}

} // namespace Bramlet::AppConfig::utils
