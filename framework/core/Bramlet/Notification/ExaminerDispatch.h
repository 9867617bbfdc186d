#pragma once

#include <Bramlet/Notification/ExaminerRegistration.h>

namespace Bramlet::Notification {

// Reads the value a creation report carries and its serial (Serial*Handler in
// NotificationPoints.h); both stay as they are (invalid, 0) when there is none.
using CreatedValueReader = std::function<void(QVariant &value, quint64 &serial)>;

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
