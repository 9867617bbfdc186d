/*
 * Keeps one Utilities::DataEntryMonitor pointed at the entry that an attribute names. The
 * constructor loads the uuid found there, then activates a watcher that initialises the same
 * monitor again on each update. getElement and getEntry answer from this monitor, whereas
 * getNamedEntry reads the attribute afresh and asks the repository.
 */
#include "DacDataEntryMonitor.h"

#include <Catalog/CatalogAttributes.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

DacDataEntryMonitor::DacDataEntryMonitor(const QString &path)
    : QObject(nullptr)
    , m_path(path)
    , m_entryMonitor(std::make_shared<Utilities::DataEntryMonitor>(path))
    , m_attributeWatcher(std::make_shared<Utilities::NotificationWrapper>(path, true, false))
{
    // Connected before the first initialisation, so signals raised by that load are passed on too.
    connect(m_entryMonitor.get(), &Utilities::DataEntryMonitor::loadStatusChanged, this,
            &DacDataEntryMonitor::loadStatusChanged);
    connect(m_entryMonitor.get(), &Utilities::DataEntryMonitor::elementAdded, this,
            &DacDataEntryMonitor::elementAdded);

    const QString uuid = Catalog::ReadCatalogText(path);
    if (!uuid.isEmpty())
        m_entryMonitor->initializeEntryMonitor(uuid, nullptr);

    // The handler holds a weak pointer, so it does not prolong the monitor's life and does nothing
    // once the monitor is gone.
    m_attributeWatcher->connectUpdateHandler<QString>(
        [monitor =
             std::weak_ptr<Utilities::DataEntryMonitor>(m_entryMonitor)](const QString &uuid) {
            if (const auto entryMonitor = monitor.lock())
                entryMonitor->initializeEntryMonitor(uuid, nullptr);
        });
    m_attributeWatcher->setActive(true);
}

DacDataEntryMonitor::~DacDataEntryMonitor() = default;

std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface>
DacDataEntryMonitor::getElement(const QString &uuid)
{
    return m_entryMonitor->getElement(uuid);
}

std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> DacDataEntryMonitor::getEntry()
{
    return m_entryMonitor->getEntry();
}

std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>
DacDataEntryMonitor::getNamedEntry() const
{
    const QString uuid = Catalog::ReadCatalogText(m_path);
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    if (uuid.isEmpty() || !appData)
        return nullptr;
    // Looks up by uuid and leaves the watched monitor as it is.
    return appData->getDataEntryInterface()->getDataEntryByUuid(uuid);
}
