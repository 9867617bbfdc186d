#pragma once

#include <Bramlet/Notification/CreateTask.h>
#include <Bramlet/Notification/DeleteTask.h>
#include <Bramlet/Notification/ThreadPool.h>
#include <Bramlet/Notification/UpdateTask.h>
#include <Bramlet/Notification/utils/NotificationProvider.h>

#include <Shared/Hierarchy/HierarchyNodeInstance.h>

#include <QDeadlineTimer>
#include <QMutex>
#include <QVector>
#include <QWaitCondition>

#include <functional>

namespace NotificationTesting {

constexpr int WaitMs = 10000;

// A gate that handlers or tasks wait at (bounded) until the test opens it.
class Gate
{
public:
    void open()
    {
        QMutexLocker locker(&m_mutex);
        m_open = true;
        m_condition.wakeAll();
    }
    // True when the gate was opened within the time-out.
    bool pass(int timeoutMs = WaitMs)
    {
        QMutexLocker locker(&m_mutex);
        ++m_waiting;
        m_condition.wakeAll();
        QDeadlineTimer deadline(timeoutMs);
        while (!m_open) {
            if (!m_condition.wait(&m_mutex, deadline))
                break;
        }
        --m_waiting;
        return m_open;
    }
    // True when count callers wait at the gate within the time-out.
    bool waitForWaiting(int count, int timeoutMs = WaitMs)
    {
        QMutexLocker locker(&m_mutex);
        QDeadlineTimer deadline(timeoutMs);
        while (m_waiting < count) {
            if (!m_condition.wait(&m_mutex, deadline))
                break;
        }
        return m_waiting >= count;
    }

private:
    QMutex m_mutex;
    QWaitCondition m_condition;
    bool m_open = false;
    int m_waiting = 0;
};

// One handler call as a handler received it.
struct Call
{
    QString label;
    QString path;
    int point;
    int result;
    bool operator==(const Call &other) const
    {
        return label == other.label && path == other.path && point == other.point &&
               result == other.result;
    }
};

// Collects the handler calls of several handles, from any thread.
class CallLog
{
public:
    Bramlet::Notification::CreateHandler createHandler(const QString &label)
    {
        return [this, label](const QString &path, const Bramlet::Notification::CreatePoint &point,
                             const bool &result) {
            add({label, path, point, result});
        };
    }
    Bramlet::Notification::UpdateHandler updateHandler(const QString &label)
    {
        return [this, label](const QString &path, const Bramlet::Notification::UpdatePoint &point,
                             const Bramlet::Notification::UpdateResult &result, const QVariant &,
                             const QVariant &) {
            add({label, path, point, result});
        };
    }
    Bramlet::Notification::DeleteHandler deleteHandler(const QString &label)
    {
        return [this, label](const QString &path, const Bramlet::Notification::DeletePoint &point,
                             const bool &result) {
            add({label, path, point, result});
        };
    }
    void add(const Call &call)
    {
        QMutexLocker locker(&m_mutex);
        m_calls.append(call);
    }
    QVector<Call> calls() const
    {
        QMutexLocker locker(&m_mutex);
        return m_calls;
    }
    int size() const
    {
        QMutexLocker locker(&m_mutex);
        return m_calls.size();
    }
    void clear()
    {
        QMutexLocker locker(&m_mutex);
        m_calls.clear();
    }

private:
    mutable QMutex m_mutex;
    QVector<Call> m_calls;
};

// Waits (bounded) until the notification pool has run every queued handler call.
inline bool WaitForHandlers()
{
    return Bramlet::Notification::ThreadPool::getNotificationThreadPool()->waitForDone(WaitMs);
}

inline Shared::Hierarchy::HierarchyNode::Ptr MakeNode(const QString &id)
{
    return Shared::Hierarchy::HierarchyNode::Ptr(new Shared::Hierarchy::HierarchyNodeInstance(id),
                                                 &Shared::Hierarchy::HierarchyNode::Release);
}

// The synchronization rule of create and delete tasks: satisfied unless the point is not the
// any-point value, the report lies before it and the change still goes well.
template<typename Point, Point Any>
bool ReachedCreateOrDeletePoint(const Point &waitPoint, const QPair<Point, bool> &pair)
{
    return !(waitPoint != Any && pair.first < waitPoint && pair.second);
}

// A create task whose run is given by the test; it reports through report().
class TestCreateTask : public Bramlet::Notification::CreateTask
{
public:
    using Pair = Bramlet::Notification::CreateObserver::ResultType;
    using Body = std::function<void(TestCreateTask &)>;

    TestCreateTask(const NodeWeakPtr &node, const QString &path,
                   const Bramlet::Notification::CreatePoint &waitPoint,
                   const Bramlet::Notification::CreateExaminerRegistration::Ptr &registration,
                   const Body &body)
        : CreateTask(node, path, QVariant()), m_body(body)
    {
        using namespace Bramlet::Notification;
        m_observer = std::make_shared<CreateObserver>(
            [waitPoint](const Pair &pair) {
                return ReachedCreateOrDeletePoint<CreatePoint, AnyCreatePoint>(waitPoint, pair);
            },
            [this, registration](const Pair &pair) {
                handleCreateNotification(pair, registration);
            });
    }

    void report(const Pair &pair) { m_observer->notify(pair); }
    Pair runCreate() override
    {
        if (m_body)
            m_body(*this);
        return m_observer->getLastValue();
    }
    Bramlet::Notification::CreateObserver::Ptr getObserver() override { return m_observer; }

private:
    const Body m_body;
    Bramlet::Notification::CreateObserver::Ptr m_observer;
};

// A body that reports the pairs in turn.
inline TestCreateTask::Body Reports(const QVector<TestCreateTask::Pair> &pairs)
{
    return [pairs](TestCreateTask &task) {
        for (const auto &pair : pairs)
            task.report(pair);
    };
}

// A task pool whose create factory makes TestCreateTasks with the body the test sets.
class TestTaskPool
{
public:
    explicit TestTaskPool(const QString &name = QStringLiteral("TestPool"), int disabled = 0)
        : pool(
              name,
              [this](const Bramlet::Notification::ThreadPool::NodeWeakPtr &node,
                     const QString &path, const QVariant &,
                     const Bramlet::Notification::CreatePoint &point)
                  -> std::unique_ptr<Bramlet::Notification::CreateTask> {
                  made.ref();
                  return std::make_unique<TestCreateTask>(node, path, point, registration, body);
              },
              {}, {}, 1, disabled)
    {}

    QAtomicInt made{0};
    TestCreateTask::Body body;
    Bramlet::Notification::CreateExaminerRegistration::Ptr registration;
    Bramlet::Notification::ThreadPool pool;
};

} // namespace NotificationTesting
