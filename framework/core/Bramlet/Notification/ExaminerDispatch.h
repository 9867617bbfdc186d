#pragma once

#include <Bramlet/Notification/ExaminerRegistration.h>

namespace Bramlet::Notification {

// Queues one handler call on the notification pool for every connection of every examiner
// that the registration table matches with the changed path and the reported point. Returns
// at once; nothing happens without a table.
void DispatchCreateNotification(const CreateExaminerRegistration::Ptr &registration,
                                const QString &path, const CreatePoint &point, const bool &result);
void DispatchUpdateNotification(const UpdateExaminerRegistration::Ptr &registration,
                                const QString &path, const UpdatePoint &point,
                                const UpdateResult &result, const QVariant &oldValue,
                                const QVariant &newValue);
void DispatchDeleteNotification(const DeleteExaminerRegistration::Ptr &registration,
                                const QString &path, const DeletePoint &point, const bool &result);

} // namespace Bramlet::Notification
