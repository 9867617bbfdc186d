#include "ExaminerDispatch.h"

#include <Bramlet/Notification/ThreadPool.h>

namespace Bramlet::Notification {

namespace {

// The calls of all connections go to the pool as one batch, with one copy of the arguments.
template<typename Arguments, typename Point, typename... Values>
void ExaminerDispatchToConnections(
    const std::shared_ptr<ExaminerRegistration<Point>> &registration, const QString &path,
    const Point &point,
    void (ExaminerConnection::*addCall)(ThreadPool::HandlerCalls &,
                                        const std::shared_ptr<const Arguments> &) const,
    const Values &...values)
{
    ThreadPool *pool = ThreadPool::getNotificationThreadPool();
    if (!registration || !pool->isTaskProcessingEnabled())
        return;
    const auto examiners =
        registration->getMatchingExaminers(path, point, ExaminerRegistration<Point>::MatchPatterns);
    if (examiners.isEmpty())
        return;
    const auto arguments = std::make_shared<const Arguments>(path, point, values...);
    ThreadPool::HandlerCalls calls;
    for (const Examiner::Ptr &examiner : examiners) {
        const auto connections = examiner->getConnections();
        calls.reserve(calls.size() + size_t(connections.size()));
        for (const ExaminerConnection::Ptr &connection : connections)
            ((*connection).*addCall)(calls, arguments);
    }
    pool->startHandlerCalls(calls);
}

} // namespace

void DispatchCreateNotification(const CreateExaminerRegistration::Ptr &registration,
                                const QString &path, const CreatePoint &point, const bool &result)
{
    ExaminerDispatchToConnections(registration, path, point, &ExaminerConnection::addCreateCall,
                                  result);
}

void DispatchUpdateNotification(const UpdateExaminerRegistration::Ptr &registration,
                                const QString &path, const UpdatePoint &point,
                                const UpdateResult &result, const QVariant &oldValue,
                                const QVariant &newValue)
{
    ExaminerDispatchToConnections(registration, path, point, &ExaminerConnection::addUpdateCall,
                                  result, oldValue, newValue);
}

void DispatchDeleteNotification(const DeleteExaminerRegistration::Ptr &registration,
                                const QString &path, const DeletePoint &point, const bool &result)
{
    ExaminerDispatchToConnections(registration, path, point, &ExaminerConnection::addDeleteCall,
                                  result);
}

} // namespace Bramlet::Notification
