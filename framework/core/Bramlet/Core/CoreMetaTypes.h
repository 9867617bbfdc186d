#pragma once

#include <Bramlet/Notification/NotificationPoints.h>

#include <QMetaType>

// The points and results of a change travel in variants, alone and as the observers' pairs.
Q_DECLARE_METATYPE(Bramlet::Notification::UpdateResult)
Q_DECLARE_METATYPE(Bramlet::Notification::UpdatePoint)
Q_DECLARE_METATYPE(Bramlet::Notification::CreatePoint)
Q_DECLARE_METATYPE(Bramlet::Notification::DeletePoint)
