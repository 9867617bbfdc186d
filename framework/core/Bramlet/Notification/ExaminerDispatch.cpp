#include "ExaminerDispatch.h"

#include <Bramlet/Notification/ThreadPool.h>

namespace Bramlet::Notification {

namespace {

// The calls of all connections that hear the report go to the pool as one batch, with one copy
// of the arguments, made only when some connection hears of it and counted in once for all its
// calls; makeArguments learns whether one of them takes the value and serial.
template<typename Arguments, typename Point, typename Hears, typename MakeArguments>
void ExaminerDispatchToConnections(
    const std::shared_ptr<ExaminerRegistration<Point>> &registration, const QString &path,
    const Point &point,
    void (ExaminerConnection::*addCall)(ThreadPool::HandlerCalls &,
                                        utils::HandlerCallQueue::ArgumentsOf<Arguments> &) const,
    const Hears &hears, const MakeArguments &makeArguments)
{
    const ThreadPool::NotificationPoolUse use;
    ThreadPool *pool = use.get();
    if (!registration || !pool || !pool->isTaskProcessingEnabled())
        return;
    const auto examiners =
        registration->getMatchingExaminers(path, point, ExaminerRegistration<Point>::MatchPatterns);
    if (examiners.isEmpty())
        return;
    // The examiners' shared lists, not a copy of each connection.
    QVector<QVector<ExaminerConnection::Ptr>> lists;
    lists.reserve(examiners.size());
    bool serialTaken = false;
    size_t count = 0;
    for (const Examiner::Ptr &examiner : examiners) {
        lists.append(examiner->getConnections());
        for (const ExaminerConnection::Ptr &connection : qAsConst(lists.last())) {
            if (!hears(*connection))
                continue;
            serialTaken = serialTaken || connection->takesSerial();
            ++count;
        }
    }
    if (count == 0)
        return;
    utils::HandlerCallQueue::ArgumentsOf<Arguments> *arguments = makeArguments(serialTaken);
    ThreadPool::HandlerCalls calls;
    calls.reserve(count);
    // Each connection adds only what it hears.
    for (const auto &list : qAsConst(lists)) {
        for (const ExaminerConnection::Ptr &connection : list)
            ((*connection).*addCall)(calls, *arguments);
    }
    arguments->addReferences(int(calls.size()));
    pool->startHandlerCalls(calls);
    arguments->release();
}

bool ExaminerDispatchHearsAll(const ExaminerConnection &)
{
    return true;
}

} // namespace

void DispatchCreateNotification(const CreateExaminerRegistration::Ptr &registration,
                                const QString &path, const CreatePoint &point, const bool &result,
                                const CreatedValueReader &readValue)
{
    ExaminerDispatchToConnections(registration, path, point, &ExaminerConnection::addCreateCall,
                                  ExaminerDispatchHearsAll, [&](bool serialTaken) {
                                      QVariant value;
                                      quint64 serial = 0;
                                      if (readValue && serialTaken)
                                          readValue(value, serial);
                                      return new ExaminerConnection::SharedCreateArguments(
                                          path, point, result, value, serial);
                                  });
}

void DispatchUpdateNotification(const UpdateExaminerRegistration::Ptr &registration,
                                const QString &path, const UpdatePoint &point,
                                const UpdateResult &result, const QVariant &oldValue,
                                const QVariant &newValue, const quint64 &serial)
{
    ExaminerDispatchToConnections(
        registration, path, point, &ExaminerConnection::addUpdateCall,
        // A success reaches every active connection: its connections' queues are not looked at
        // twice.
        [&result](const ExaminerConnection &connection) {
            return result == UpdateSucceeded || connection.hearsUpdate(result);
        },
        [&](bool) {
            return new ExaminerConnection::SharedUpdateArguments(path, point, result, oldValue,
                                                                 newValue, serial);
        });
}

void DispatchDeleteNotification(const DeleteExaminerRegistration::Ptr &registration,
                                const QString &path, const DeletePoint &point, const bool &result)
{
    ExaminerDispatchToConnections(
        registration, path, point, &ExaminerConnection::addDeleteCall, ExaminerDispatchHearsAll,
        [&](bool) { return new ExaminerConnection::SharedDeleteArguments(path, point, result); });
}

} // namespace Bramlet::Notification
