/*
 * Serves as the entry point to the repository: besides listing the storage types it only hands out
 * one sub-interface per task. A typical path creates a storage, adds an entry under that storage's
 * name and then works on the entry returned.
 */
#pragma once

#include <Bramlet/AppData/Interfaces/DataElementRegistrationInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryMemoryStrategyInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/Export.h>
#include <Bramlet/Notification/Interfaces/NotificationInterface.h>

#include <QStringList>

#include <memory>

namespace Bramlet::AppData::Interfaces {

// The data repository: storages of data entries and their elements.
class BRAMLET_INTERFACE RepositoryInterface
{
public:
    virtual QStringList getStorageTypes() const = 0;
    // The const form can describe, list and find storages; creating and removing them needs the
    // overload below.
    virtual std::shared_ptr<const RepositoryStorageInterface> getStorageInterface() const = 0;
    virtual std::shared_ptr<RepositoryStorageInterface> getStorageInterface() = 0;
    virtual std::shared_ptr<const RepositoryMemoryStrategyInterface>
    getMemoryStrategyInterface() const = 0;
    virtual std::shared_ptr<RepositoryMemoryStrategyInterface> getMemoryStrategyInterface() = 0;
    // Lookups by name or uuid through this form give const entries, while queryDataEntries() is
    // const itself and still returns entries that can be changed.
    virtual std::shared_ptr<const RepositoryDataEntryInterface> getDataEntryInterface() const = 0;
    virtual std::shared_ptr<RepositoryDataEntryInterface> getDataEntryInterface() = 0;
    virtual std::shared_ptr<const Notification::Interfaces::NotificationInterface>
    getNotificationInterface() const = 0;
    virtual std::shared_ptr<Notification::Interfaces::NotificationInterface>
    getNotificationInterface() = 0;
    // The registration interface has no const method besides its destructor's exemption, so
    // registering a parser takes the non-const overload.
    virtual std::shared_ptr<const DataElementRegistrationInterface>
    getElementRegistrationInterface() const = 0;
    virtual std::shared_ptr<DataElementRegistrationInterface> getElementRegistrationInterface() = 0;
    virtual ~RepositoryInterface() = default;
};

} // namespace Bramlet::AppData::Interfaces
