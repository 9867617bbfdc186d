/*
 * Presents a storage by its properties and leads to its entries by two routes: the query interface
 * looks them up, the manipulation interface loads and unloads them. Only the description can be
 * set here.
 */
#pragma once

#include <Bramlet/AppData/AppDataTypes.h>
#include <Bramlet/AppData/Interfaces/StorageManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/StorageQueryInterface.h>
#include <Bramlet/Export.h>

#include <QString>
#include <QStringList>

#include <memory>

namespace Bramlet::AppData::Interfaces {

// A named container of data entries.
class BRAMLET_INTERFACE StorageInterface
{
public:
    virtual QString getType() const = 0;
    virtual QStringList getTypeNames() const = 0;
    virtual QString getDescription() const = 0;
    virtual bool setDescription(const QString &description) = 0;
    virtual QString getName() const = 0;
    virtual QString getId() const = 0;
    virtual LoadStatus getLoadStatus() const = 0;
    // Loading, unloading and grouping are all non-const, so they need the overload below.
    virtual std::shared_ptr<const StorageManipulationInterface>
    getManipulationInterface() const = 0;
    virtual std::shared_ptr<StorageManipulationInterface> getManipulationInterface() = 0;
    // This form can ask for an entry's presence and load status; the other two queries are
    // non-const.
    virtual std::shared_ptr<const StorageQueryInterface> getQueryInterface() const = 0;
    virtual std::shared_ptr<StorageQueryInterface> getQueryInterface() = 0;
    virtual ~StorageInterface() = default;
};

} // namespace Bramlet::AppData::Interfaces
