#pragma once

#include <Bramlet/Notification/ExaminerRegistration.h>

namespace Bramlet::Notification {

// Reads the value a creation report carries and its serial (Serial*Handler in
// NotificationPoints.h); both stay as they are (invalid, 0) when there is none.
using CreatedValueReader = std::function<void(QVariant &value, quint64 &serial)>;

// What one task learnt of a registration table for the path it reports: while the table's
// version stays and no entry could match the path, the task's later reports of that path skip
// the look-up (and the making of their arguments). Used by one thread at a time: a task's
// reports come one after the other.
template<typename Point> class DispatchMemo
{
public:
    // False when no report of the path, at any point, can find an examiner in the table.
    bool mayHear(const std::shared_ptr<ExaminerRegistration<Point>> &registration,
                 const QString &path)
    {
        if (!registration)
            return false;
        // Read before the entries: a registration made meanwhile moves it for the next report.
        const quint64 version = registration->getVersion();
        // A path that shares the one kept is equal to it, and its text need not be read.
        if (registration.get() != m_registration || version != m_version ||
            (!m_path.isSharedWith(path) && path != m_path)) {
            m_hears = registration->hasEntriesFor(path);
            m_registration = registration.get();
            m_version = version;
            m_path = path;
        }
        return m_hears;
    }

private:
    const ExaminerRegistration<Point> *m_registration = nullptr;
    quint64 m_version = 0;
    QString m_path;
    bool m_hears = true;
};

// Queues one handler call on the notification pool for every connection of every examiner
// that the registration table matches with the changed path and the reported point. Returns
// at once; nothing happens without a table. The value of a creation is read only when a
// handler that takes it hears of the report; a report without a reader or a serial carries none.
void DispatchCreateNotification(const CreateExaminerRegistration::Ptr &registration,
                                const QString &path, const CreatePoint &point, const bool &result,
                                const CreatedValueReader &readValue = {});
void DispatchUpdateNotification(const UpdateExaminerRegistration::Ptr &registration,
                                const QString &path, const UpdatePoint &point,
                                const UpdateResult &result, const QVariant &oldValue,
                                const QVariant &newValue, const quint64 &serial = 0);
void DispatchDeleteNotification(const DeleteExaminerRegistration::Ptr &registration,
                                const QString &path, const DeletePoint &point, const bool &result);

} // namespace Bramlet::Notification
