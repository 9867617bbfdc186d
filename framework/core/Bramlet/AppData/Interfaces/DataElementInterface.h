/*
 * Splits access to one element into a reading and a changing interface. Constness carries over: a
 * const element hands out const interfaces, and since the manipulation interface has no const
 * method, the element cannot be changed through them.
 */
#pragma once

#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/Export.h>

#include <QObject>
#include <QString>

#include <memory>

namespace Bramlet::AppData::Interfaces {

// One time-stamped value of a data entry.
class BRAMLET_INTERFACE DataElementInterface
{
public:
    virtual QString getUuid() const = 0;
    virtual std::shared_ptr<DataElementQueryInterface> getQueryInterface() = 0;
    virtual std::shared_ptr<const DataElementQueryInterface> getQueryInterface() const = 0;
    virtual std::shared_ptr<DataElementManipulationInterface> getManipulationInterface() = 0;
    virtual std::shared_ptr<const DataElementManipulationInterface>
    getManipulationInterface() const = 0;
    virtual ~DataElementInterface() = default;
};

} // namespace Bramlet::AppData::Interfaces

// Placed outside the namespace because the macro specialises Qt's global cast templates; the
// string is the id that qobject_cast goes by.
Q_DECLARE_INTERFACE(Bramlet::AppData::Interfaces::DataElementInterface,
                    "AppData::Interfaces::DataElementInterface")
