#include "Element.h"

#include "Bramlet/AppData/Data/utils/ElementManipulationProvider.h"
#include "Bramlet/AppData/Data/utils/ElementQueryProvider.h"
#include "Bramlet/AppData/MemoryStrategy/MemoryStrategyWrapper.h"
#include "Bramlet/AppData/Storages/Storage.h"
#include "Bramlet/AppData/Storages/StorageImplementation.h"
#include "Bramlet/AppData/utils/ReleaseInOwnThread.h"

#include <Bramlet/Core/RepositoryHierarchyThreadProvider.h>
#include <Shared/Logging/Log.h>
#include <Shared/Synchronization/ScopedLock.h>

namespace Bramlet::AppData::Data::Elements {

namespace {

// The provider as a pointer that shares the element's ownership: whoever holds the provider
// holds the element, so the provider's pointer to its element never dangles.
template<typename Interface, typename Owner>
std::shared_ptr<Interface> ElementOwnedProvider(const std::shared_ptr<Owner> &owner,
                                                Interface *provider)
{
    if (!owner)
        return {};
    return std::shared_ptr<Interface>(owner, provider);
}

} // namespace

Element::Element(const ElementData &data,
                 const std::shared_ptr<Interfaces::DataElementParserInterface> &parser)
    // Made on a pool thread in great numbers: straight into the repository thread.
    : Shared::Hierarchy::HierarchyNodeInstance(
          data.getDeserializeInformation().uuid,
          Core::RepositoryHierarchyThreadProvider::getInstance()->getThread())
    , Shared::PropertyContainer<ElementData>(data)
    , AppData::utils::AppDataRepositoryEventThreadUser(this)
    , m_queryProvider(std::make_shared<utils::ElementQueryProvider>(this))
    , m_manipulationProvider(new utils::ElementManipulationProvider(this),
                             &AppData::utils::ReleaseInOwnThread)
{
    properties().setParser(parser);
}

Element::~Element() = default;

QString Element::getUuid() const
{
    Shared::Synchronization::ScopedLock lock(this);
    return properties().getDeserializeInformation().uuid;
}

std::shared_ptr<Interfaces::DataElementQueryInterface> Element::getQueryInterface()
{
    return ElementOwnedProvider<Interfaces::DataElementQueryInterface>(weak_from_this().lock(),
                                                                       m_queryProvider.get());
}

std::shared_ptr<const Interfaces::DataElementQueryInterface> Element::getQueryInterface() const
{
    return ElementOwnedProvider<const Interfaces::DataElementQueryInterface>(
        weak_from_this().lock(), m_queryProvider.get());
}

std::shared_ptr<Interfaces::DataElementManipulationInterface> Element::getManipulationInterface()
{
    return ElementOwnedProvider<Interfaces::DataElementManipulationInterface>(
        weak_from_this().lock(), m_manipulationProvider.get());
}

std::shared_ptr<const Interfaces::DataElementManipulationInterface>
Element::getManipulationInterface() const
{
    return ElementOwnedProvider<const Interfaces::DataElementManipulationInterface>(
        weak_from_this().lock(), m_manipulationProvider.get());
}

ElementData &Element::getElementData()
{
    return properties();
}

const ElementData &Element::getElementData() const
{
    return properties();
}

QByteArray Element::readRawData()
{
    QWriteLocker locker(properties().getDataLock());
    const Entries::EntryDeserializeInformation &entry =
        properties().getDeserializeInformation().entry;
    const auto storage = std::dynamic_pointer_cast<Storages::Storage>(entry.storage.lock());
    const auto implementation = storage ? storage->getImplementation() : nullptr;
    if (!implementation)
        return QByteArray();
    return implementation->deserializeElementData(entry.uuid, getUuid());
}

bool Element::loadFromRawData(const QByteArray &raw)
{
    return m_manipulationProvider->load(&raw);
}

bool Element::setMemoryStrategyWrapper(
    const std::shared_ptr<MemoryStrategy::MemoryStrategyWrapper> &wrapper)
{
    QWriteLocker locker(properties().getDataLock());
    if (!wrapper) {
        MODULE_LOG().warning() << "Element::setMemoryStrategyWrapper() invalid memory strategy "
                                  "wrapper provided, no strategy set";
    }
    m_manipulationProvider->disconnectFromStrategyWrapper();
    properties().setStrategyWrapper(wrapper);
    if (properties().getLoadStatus() == Loaded && wrapper)
        return m_manipulationProvider->connectToStrategyWrapper(wrapper);
    return true;
}

} // namespace Bramlet::AppData::Data::Elements
