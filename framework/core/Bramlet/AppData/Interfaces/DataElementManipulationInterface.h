/*
 * Lets a caller change the parts of an element singly or together and run commands on it. Apart
 * from the destructor every method is non-const, so a const pointer to this interface permits no
 * change.
 */
#pragma once

#include <Bramlet/AppData/AppDataTypes.h>
#include <Bramlet/Export.h>
#include <Bramlet/Notification/NotificationPoints.h>

#include <QObject>
#include <QVariant>

namespace Bramlet::AppData::Interfaces {

// Changes an element through update tasks, and loads or unloads its parsed value.
class BRAMLET_INTERFACE DataElementManipulationInterface
{
public:
    virtual bool setActive(const bool &active, const Notification::UpdatePoint &point) = 0;
    virtual bool setTimestamp(const quint64 &timestamp, const Notification::UpdatePoint &point) = 0;
    virtual bool setData(const ElementDataType &type, const QVariant &value,
                         const Notification::UpdatePoint &point) = 0;
    // Carries type, value, time stamp and activation under a single update point; the same change
    // through the setters above takes three calls, each with a point of its own.
    virtual bool updateElement(const ElementDataType &type, const QVariant &value,
                               const quint64 &timestamp, const bool &active,
                               const Notification::UpdatePoint &point) = 0;
    // Takes no update point, so the result is all the caller learns here.
    virtual bool performCommand(const ElementCommand &command) = 0;
    virtual ~DataElementManipulationInterface() = default;
};

} // namespace Bramlet::AppData::Interfaces

Q_DECLARE_INTERFACE(Bramlet::AppData::Interfaces::DataElementManipulationInterface,
                    "Interfaces::DataElementManipulationInterface")
