#pragma once

#include <Bramlet/AppConfig/Attributes/Attribute.h>
#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>
#include <Bramlet/AppConfig/InternalSettingsProvider.h>
#include <Bramlet/AppConfig/utils/NodePathCache.h>
#include <Bramlet/Notification/ExaminerDispatch.h>
#include <Bramlet/Notification/Observer.h>
#include <Bramlet/Notification/ThreadPool.h>

#include <atomic>
#include <optional>

#include <Shared/Hierarchy/HierarchyNode.h>

namespace Bramlet::AppConfig::utils {

// Creates, writes and deletes attributes by starting tasks on the repository's pool; the
// waiting operations block until the task reached the point the caller asked for.
class AttributesManipulationProvider : public Interfaces::AttributesManipulationInterface,
                                       public InternalSettingsProvider
{
public:
    // The registration tables the repository's tasks report to, as its task factories take them
    // when they make a task.
    struct Registrations
    {
        Notification::CreateExaminerRegistration::Ptr creates;
        Notification::UpdateExaminerRegistration::Ptr updates;
    };
    // Where they come from: load gives the current tables, and generation moves after every
    // change of what load gives, so that a kept path loads them again only then.
    struct RegistrationsSource
    {
        std::function<Registrations()> load;
        const std::atomic<quint64> *generation;
    };

    // The cache holds the nodes below the repository's root. Without registrations no path is
    // kept (keepPath gives null).
    AttributesManipulationProvider(const std::shared_ptr<NodePathCache> &nodes,
                                   Notification::ThreadPool *pool,
                                   const RegistrationsSource &registrations = {});
    ~AttributesManipulationProvider() override;

    bool createAttribute(const QString &path, const QVariant &value,
                         const Notification::CreatePoint &point, const int &accessMode) override;
    bool createCustomAttribute(const QString &path, const QVariant &value,
                               const Interfaces::CustomAttributeDataInterface::Ptr &customData,
                               const Notification::CreatePoint &point,
                               const int &accessMode) override;
    Notification::UpdateResult writeAttributeValue(const QString &path, const QVariant &value,
                                                   const Notification::UpdatePoint &point) override;
    bool deleteAttribute(const QString &path, const Notification::DeletePoint &point) override;
    // Null: only the wrapped provider keeps paths (it takes the repository lock around starts).
    Interfaces::KeptPathInterface::Ptr keepPath(const QString &path) override;

    // What a kept path keeps between its calls: the attribute found at its path with the
    // structure version it was found at and its path then, and what the registration tables
    // answered for that path.
    struct KeptPathState
    {
        QString path;
        // The path the creates' reports give.
        QString createdPath;
        Attributes::Attribute::WeakPtr node;
        quint64 nodeVersion = 0;
        QString nodePath;
        Notification::DispatchMemo<Notification::CreatePoint> creates;
        Notification::DispatchMemo<Notification::UpdatePoint> updates;
        // The tables loaded last, at that generation (0: none loaded yet).
        Registrations registrations;
        quint64 registrationsGeneration = 0;
    };
    KeptPathState makeKeptPathState(const QString &path) const;
    // The attribute kept at the state's path while no tree changed its shape since it was found
    // there; null otherwise.
    static Attributes::Attribute::Ptr currentKeptAttribute(const KeptPathState &state);
    // That one, otherwise the one found by the path now (kept instead); null when there is
    // none. Called while the repository lock is held.
    Attributes::Attribute::Ptr findKeptAttribute(KeptPathState &state) const;
    // A kept path's create or write done in place, started while the repository lock is held as
    // a task would be made then, and run once it is released; empty (not started) when it must
    // go the way of a call by path: processing disabled, earlier writes of the thread unfinished
    // (writes), no attribute at the path.
    struct KeptRun
    {
        Attributes::Attribute::WeakPtr attribute;
        // The state's, which stay while the run lasts (its kept path runs one call at a time).
        const Registrations *registrations = nullptr;
        std::optional<Notification::ThreadPool::LocalRun> counted;
        bool isStarted() const { return counted.has_value(); }
    };
    void startKeptRun(KeptRun &run, KeptPathState &state, const bool &write);
    // Each as a create waited for to PostCreate, or a write, of the attribute at the path.
    bool runKeptCreate(KeptRun &run, KeptPathState &state, const QVariant &value,
                       const int &accessMode);
    Notification::UpdateResult runKeptWrite(KeptRun &run, KeptPathState &state,
                                            const QVariant &value,
                                            const Notification::UpdatePoint &point);

    // A create whose task is started on the pool, or, when the creator waits for PostCreate
    // (the task's last point), made to run on the creator's own thread by WaitForCreate.
    struct StartedCreate
    {
        Notification::CreateObserver::Ptr observer;
        std::unique_ptr<Notification::ThreadPool::LocalCreateTask> localTask;
    };
    // The same without waiting: no observer when none started.
    StartedCreate startCreateAttribute(const QString &path, const QVariant &value,
                                       const Notification::CreatePoint &point,
                                       const int &accessMode);
    StartedCreate startCreateCustomAttribute(
        const QString &path, const QVariant &value, const Notification::CreatePoint &point,
        const Interfaces::CustomAttributeDataInterface::Ptr &customData, const int &accessMode);
    // Runs the create's own task, waits for the create's point and returns its result.
    static bool WaitForCreate(StartedCreate create);
    // A write whose task is made to run on the writer's own thread by WaitForWrite, or, when
    // earlier writes of that thread are unfinished, started on the pool behind them.
    struct StartedWrite
    {
        Notification::UpdateObserver::Ptr observer;
        std::unique_ptr<Notification::ThreadPool::LocalUpdateTask> localTask;
        // True when processing is disabled or no attribute could be found or created.
        bool notStarted = true;
    };
    StartedWrite startWriteAttributeValue(const QString &path, const QVariant &value,
                                          const Notification::UpdatePoint &point);
    // As startWriteAttributeValue(), but a missing attribute is not created: not started.
    StartedWrite startWriteOfExistingAttribute(const QString &path, const QVariant &value,
                                               const Notification::UpdatePoint &point);
    // Runs the write's own task, waits for the write's point and returns its result.
    static Notification::UpdateResult WaitForWrite(StartedWrite write);
    Notification::DeleteObserver::Ptr startDeleteAttribute(const QString &path,
                                                           const Notification::DeletePoint &point);

private:
    StartedWrite startWrite(const Shared::Hierarchy::HierarchyNode::Ptr &node,
                            const QVariant &value, const Notification::UpdatePoint &point);
    StartedCreate startCreate(const QString &path, const QVariant &details,
                              const Notification::CreatePoint &point);

    const Shared::Hierarchy::HierarchyNode::Ptr m_root;
    Notification::ThreadPool *const m_pool;
    // The attributes written, found by their paths once while the tree keeps its shape.
    const std::shared_ptr<NodePathCache> m_nodes;
    const RegistrationsSource m_registrations;
};

} // namespace Bramlet::AppConfig::utils
