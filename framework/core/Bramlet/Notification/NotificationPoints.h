#pragma once

#include <QString>
#include <QVariant>

#include <functional>

namespace Bramlet::Notification {

// The points of a change and the result of an update. Points are only compared for
// equality; the any-point values are written as the union of the single points.
enum CreatePoint { PreCreate = 1, PostCreate = 2, AnyCreatePoint = 3 };

enum DeletePoint { PreDelete = 1, PostDelete = 2, AnyDeletePoint = 3 };

enum UpdatePoint {
    PreCheck = 1,
    PreUpdate = 2,
    UpdateFailed = 4,
    PostUpdate = 8,
    AnyUpdatePoint = 15
};

enum UpdateResult {
    UpdateSucceeded = 0,
    UpdateRejected = 2,
    UpdateError = 3,
    UpdateNotProcessed = 4
};

// Notification type of a handle (0 once the handle has lost its inner handle).
enum NotificationType { CreateNotification = 1, UpdateNotification = 2, DeleteNotification = 4 };

using CreateHandler =
    std::function<void(const QString &path, const CreatePoint &createPoint, const bool &bResult)>;
using UpdateHandler = std::function<void(const QString &path, const UpdatePoint &updatePoint,
                                         const UpdateResult &updateResult, const QVariant &oldValue,
                                         const QVariant &newValue)>;
using DeleteHandler =
    std::function<void(const QString &path, const DeletePoint &deletePoint, const bool &bResult)>;

} // namespace Bramlet::Notification
