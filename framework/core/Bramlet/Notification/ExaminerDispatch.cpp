#include "ExaminerDispatch.h"

namespace Bramlet::Notification {

namespace {

template<typename Point, typename Notify>
void ExaminerDispatchToConnections(const std::shared_ptr<ExaminerRegistration<Point>> &registration,
                                   const QString &path, const Point &point, const Notify &notify)
{
    if (!registration)
        return;
    const auto examiners =
        registration->getMatchingExaminers(path, point, ExaminerRegistration<Point>::MatchPatterns);
    for (const Examiner::Ptr &examiner : examiners) {
        for (const ExaminerConnection::Ptr &connection : examiner->getConnections())
            notify(*connection);
    }
}

} // namespace

void DispatchCreateNotification(const CreateExaminerRegistration::Ptr &registration,
                                const QString &path, const CreatePoint &point, const bool &result)
{
    ExaminerDispatchToConnections(registration, path, point,
                                  [&](const ExaminerConnection &connection) {
                                      connection.notifyCreate(path, point, result);
                                  });
}

void DispatchUpdateNotification(const UpdateExaminerRegistration::Ptr &registration,
                                const QString &path, const UpdatePoint &point,
                                const UpdateResult &result, const QVariant &oldValue,
                                const QVariant &newValue)
{
    ExaminerDispatchToConnections(
        registration, path, point, [&](const ExaminerConnection &connection) {
            connection.notifyUpdate(path, point, result, oldValue, newValue);
        });
}

void DispatchDeleteNotification(const DeleteExaminerRegistration::Ptr &registration,
                                const QString &path, const DeletePoint &point, const bool &result)
{
    ExaminerDispatchToConnections(registration, path, point,
                                  [&](const ExaminerConnection &connection) {
                                      connection.notifyDelete(path, point, result);
                                  });
}

} // namespace Bramlet::Notification
