#pragma once

#include <QString>
#include <QVariant>

#include <functional>

namespace Bramlet::Notification {

// The points of a change and the result of an update. Points are only compared for
// equality; the any-point values are written as the union of the single points.
enum CreatePoint : int { PreCreate = 1, PostCreate = 2, AnyCreatePoint = 3 };

enum DeletePoint : int { PreDelete = 1, PostDelete = 2, AnyDeletePoint = 3 };

// The numbers of UpdatePoint and UpdateResult are fixed: they are compared with values stored
// and sent by other modules. Elsewhere some of these numbers go by names that cross the names
// here: update point 4 is also called "UpdateRejected" and result 3 "UpdateFailed". The
// numbering below is the one that holds; code uses these enumerators by name, never a number
// and never one of the other names.
enum UpdatePoint : int {
    PreCheck = 1,
    PreUpdate = 2,
    UpdateFailed = 4,
    PostUpdate = 8,
    AnyUpdatePoint = 15
};

enum UpdateResult : int {
    UpdateSucceeded = 0,
    UpdateRejected = 2,
    UpdateError = 3,
    UpdateNotProcessed = 4
};

static_assert(PreCheck == 1 && PreUpdate == 2 && UpdateFailed == 4 && PostUpdate == 8 &&
                  AnyUpdatePoint == 15,
              "update points are fixed numbers");
static_assert(UpdateSucceeded == 0 && UpdateRejected == 2 && UpdateError == 3 &&
                  UpdateNotProcessed == 4,
              "update results are fixed numbers");

// Notification type of a handle (0 once the handle has lost its inner handle).
enum NotificationType : int {
    CreateNotification = 1,
    UpdateNotification = 2,
    DeleteNotification = 4
};

using CreateHandler =
    std::function<void(const QString &path, const CreatePoint &createPoint, const bool &bResult)>;
using UpdateHandler = std::function<void(const QString &path, const UpdatePoint &updatePoint,
                                         const UpdateResult &updateResult, const QVariant &oldValue,
                                         const QVariant &newValue)>;
using DeleteHandler =
    std::function<void(const QString &path, const DeletePoint &deletePoint, const bool &bResult)>;

// Handlers that also hear which stored value a report concerns. Every value that the
// configuration repository stores (at a creation, a write, a re-creation) takes a serial larger
// than every serial taken before it in the process, so that a watcher that hears of one write
// twice (once as the value read for the creation report, once as its update) can tell it from
// a second write of an equal value. A creation report carries the value stored when the
// creation was reported and its serial, a successful PostUpdate report the serial of the value
// it stored; every other report, and every report of the data repository, carries serial 0 (none).
using SerialCreateHandler =
    std::function<void(const QString &path, const CreatePoint &createPoint, const bool &bResult,
                       const QVariant &value, const quint64 &serial)>;
using SerialUpdateHandler = std::function<void(
    const QString &path, const UpdatePoint &updatePoint, const UpdateResult &updateResult,
    const QVariant &oldValue, const QVariant &newValue, const quint64 &serial)>;

} // namespace Bramlet::Notification
