/*
 * Describes an entry by its properties and leads to its elements through a manipulation and a
 * query interface, with a third interface for its memory strategy. Each has a const and a
 * non-const form, so the constness of the entry pointer decides whether a caller can append, write
 * or install a strategy. Of the entry's own properties only the persistence can be set here.
 */
#pragma once

#include <Bramlet/AppData/AppDataTypes.h>
#include <Bramlet/AppData/Interfaces/DataEntryCategoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryMemoryStrategyInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/Export.h>

#include <QString>

#include <memory>

namespace Bramlet::AppData::Interfaces {

// A named, classified series of time-stamped elements.
class BRAMLET_INTERFACE DataEntryInterface
{
public:
    virtual QString getName() const = 0;
    virtual QString getUuid() const = 0;
    virtual QString getStorageName() const = 0;
    virtual std::shared_ptr<DataEntryCategoryInterface> getCategory() const = 0;
    virtual QString getClassification() const = 0;
    virtual PersistenceType getPersistence() const = 0;
    virtual bool setPersistence(const PersistenceType &persistence) = 0;
    virtual LoadStatus getLoadStatus() const = 0;
    virtual bool isSingleElement() const = 0;
    virtual quint64 getCapacity() const = 0;
    // Through this form elements can still be read by uuid or index, as those two methods are
    // const; appending, writing and activating need the overload below.
    virtual std::shared_ptr<const DataEntryManipulationInterface>
    getManipulationInterface() const = 0;
    virtual std::shared_ptr<DataEntryManipulationInterface> getManipulationInterface() = 0;
    virtual std::shared_ptr<const DataEntryQueryInterface> getQueryInterface() const = 0;
    virtual std::shared_ptr<DataEntryQueryInterface> getQueryInterface() = 0;
    virtual std::shared_ptr<const DataEntryMemoryStrategyInterface>
    getMemoryStrategyInterface() const = 0;
    virtual std::shared_ptr<DataEntryMemoryStrategyInterface> getMemoryStrategyInterface() = 0;
    virtual ~DataEntryInterface() = default;
};

} // namespace Bramlet::AppData::Interfaces
