#include "ElementManipulationProvider.h"

#include "Bramlet/AppData/Data/Elements/Element.h"
#include "Bramlet/AppData/Data/Elements/ElementUpdateData.h"
#include "Bramlet/AppData/Data/Elements/Parsers/ElementParserFactory.h"
#include "Bramlet/AppData/MemoryStrategy/MemoryStrategyWrapper.h"
#include "Bramlet/AppData/utils/RepositoryProvider.h"

#include <Shared/Logging/Log.h>

namespace Bramlet::AppData::Data::utils {

ElementManipulationProvider::ElementManipulationProvider(Elements::Element *element)
    : m_element(element)
{}

// In the main thread, where the wrapper's calls of onMemoryStrategyInvalidated run.
ElementManipulationProvider::~ElementManipulationProvider()
{
    QObject::disconnect(m_strategyConnection);
}

QString ElementManipulationProvider::getId() const
{
    return QString();
}

bool ElementManipulationProvider::setActive(const bool &active,
                                            const Notification::UpdatePoint &point)
{
    return WaitForUpdate(startSetActive(active, point));
}

bool ElementManipulationProvider::setTimestamp(const quint64 &timestamp,
                                               const Notification::UpdatePoint &point)
{
    return WaitForUpdate(startSetTimestamp(timestamp, point));
}

bool ElementManipulationProvider::setData(const ElementDataType &type, const QVariant &value,
                                          const Notification::UpdatePoint &point)
{
    return WaitForUpdate(startSetData(type, value, point));
}

bool ElementManipulationProvider::updateElement(const ElementDataType &type, const QVariant &value,
                                                const quint64 &timestamp, const bool &active,
                                                const Notification::UpdatePoint &point)
{
    return WaitForUpdate(startUpdateElement(type, value, timestamp, active, point));
}

Notification::UpdateObserver::Ptr
ElementManipulationProvider::startSetActive(const bool &active,
                                            const Notification::UpdatePoint &point)
{
    Elements::ElementUpdateData changes;
    changes.setActive(active);
    return startUpdate(QVariant::fromValue(changes), point);
}

Notification::UpdateObserver::Ptr
ElementManipulationProvider::startSetTimestamp(const quint64 &timestamp,
                                               const Notification::UpdatePoint &point)
{
    Elements::ElementUpdateData changes;
    changes.setTimestamp(timestamp);
    return startUpdate(QVariant::fromValue(changes), point);
}

Notification::UpdateObserver::Ptr
ElementManipulationProvider::startSetData(const ElementDataType &type, const QVariant &value,
                                          const Notification::UpdatePoint &point)
{
    QByteArray rawData;
    if (type == parsed) {
        Elements::ElementData &data = m_element->getElementData();
        QWriteLocker locker(data.getDataLock());
        const auto parser = data.getParser();
        if (!parser) {
            MODULE_LOG().warning()
                << "ElementManipulationProvider::setData() no parser set, cannot set raw data";
            return {};
        }
        rawData = parser->convertToRawData(std::make_shared<QVariant>(value));
    } else {
        if (!value.canConvert<QByteArray>()) {
            MODULE_LOG().warning()
                << "ElementManipulationProvider::setData() could not retrieve raw data "
                << "from given variant with type name=" << value.typeName();
            return {};
        }
        rawData = value.toByteArray();
    }
    Elements::ElementUpdateData changes;
    changes.setRawData(rawData);
    return startUpdate(QVariant::fromValue(changes), point);
}

Notification::UpdateObserver::Ptr
ElementManipulationProvider::startUpdateElement(const ElementDataType &type, const QVariant &value,
                                                const quint64 &timestamp, const bool &active,
                                                const Notification::UpdatePoint &point)
{
    Elements::ElementUpdateData changes;
    changes.setData(type, value);
    changes.setTimestamp(timestamp);
    changes.setActive(active);
    return startUpdate(QVariant::fromValue(changes), point);
}

Notification::UpdateObserver::Ptr
ElementManipulationProvider::startUpdate(const QVariant &changes,
                                         const Notification::UpdatePoint &point)
{
    return AppData::utils::RepositoryProvider::getInstance()->getThreadPool()->startUpdateTask(
        m_element->findChildByRelativePath(QString()), changes, point);
}

bool ElementManipulationProvider::WaitForUpdate(const Notification::UpdateObserver::Ptr &observer)
{
    // A change that started no task did not happen, whatever point the caller waits for.
    if (!observer || !observer->wait(-1))
        return false;
    // A task dropped before it ran reported nothing.
    const auto last = observer->getLastValue();
    return static_cast<int>(last.first) != 0 && last.second == Notification::UpdateSucceeded;
}

bool ElementManipulationProvider::performCommand(const ElementCommand &command)
{
    Elements::ElementData &data = m_element->getElementData();
    QWriteLocker locker(data.getDataLock());
    switch (command) {
    case Load:
        return load(nullptr);
    case Unload:
        if (data.getLoadStatus() != Loaded)
            return data.getLoadStatus() == NotLoaded;
        data.setLoadStatus(CurrentlyUnloading);
        data.setParsedValue(std::make_shared<QVariant>());
        disconnectFromStrategyWrapper();
        data.setLoadStatus(NotLoaded);
        Q_EMIT dataUnloaded();
        return true;
    }
    MODULE_LOG().warning() << "Element::performCommand() called with unsupported command="
                           << static_cast<int>(command);
    return false;
}

bool ElementManipulationProvider::load(const QByteArray *raw)
{
    Elements::ElementData &data = m_element->getElementData();
    QWriteLocker locker(data.getDataLock());
    if (data.getLoadStatus() != NotLoaded)
        return data.getLoadStatus() == Loaded;
    data.setLoadStatus(CurrentlyLoading);
    if (!data.getParser()) {
        MODULE_LOG().critical() << "ElementManipulationProvider::performCommand() no parser set, "
                                << "cannot perform load command";
        data.setLoadStatus(NotLoaded);
        return false;
    }
    if (parseRawData(raw ? *raw : m_element->readRawData())) {
        data.setLoadStatus(Loaded);
        return true;
    }
    data.setLoadStatus(NotLoaded);
    return false;
}

bool ElementManipulationProvider::parseRawData(const QByteArray &raw)
{
    Elements::ElementData &data = m_element->getElementData();
    QWriteLocker locker(data.getDataLock());
    const auto parser = data.getParser();
    if (const auto wrapper = data.getStrategyWrapper()) {
        if (!connectToStrategyWrapper(wrapper))
            return false;
    }
    const std::shared_ptr<QVariant> value =
        Elements::Parsers::ConvertRawDataOfElement(parser, data.getDeserializeInformation(), raw);
    if (!value) {
        MODULE_LOG().critical()
            << "ElementManipulationProvider::loadParsedData() failed to parse raw data";
        return false;
    }
    data.setParsedValue(value);
    Q_EMIT dataLoaded();
    return true;
}

bool ElementManipulationProvider::connectToStrategyWrapper(
    const std::shared_ptr<MemoryStrategy::MemoryStrategyWrapper> &wrapper)
{
    // Without a storage the element never unloads for its strategy (see
    // onMemoryStrategyInvalidated): following the wrapper would only cost every append a call
    // per element of the entry.
    if (m_element->getElementData().getDeserializeInformation().entry.storage.expired())
        return true;
    // The element may go while the wrapper still signals: the call holds it alive, and with it
    // this provider, or skips. The wrapper itself is the connection's context: a receiver made
    // on a pool thread has no connection data until it is connected, and Qt lists the connection
    // at the sender before it makes that data, so the wrapper signalling in the main thread at
    // that moment would switch the sender of a receiver without any.
    const std::weak_ptr<Shared::Hierarchy::HierarchyNode> element = m_element->weak_from_this();
    QObject::disconnect(m_strategyConnection);
    m_strategyConnection =
        QObject::connect(wrapper.get(), &MemoryStrategy::MemoryStrategy::invalidated, wrapper.get(),
                         [this, element] {
                             if (const auto alive = element.lock())
                                 onMemoryStrategyInvalidated();
                         });
    return static_cast<bool>(m_strategyConnection);
}

void ElementManipulationProvider::disconnectFromStrategyWrapper()
{
    // By its handle: a disconnect by receiver walks all the wrapper's connections, one for every
    // loaded element of the entry.
    QObject::disconnect(m_strategyConnection);
    m_strategyConnection = QMetaObject::Connection();
}

void ElementManipulationProvider::onMemoryStrategyInvalidated()
{
    int decision = MemoryStrategy::MemoryStrategyInterface::NoDecision;
    {
        Elements::ElementData &data = m_element->getElementData();
        QReadLocker locker(data.getDataLock());
        // Without a storage the parsed value is the element's only copy: it stays loaded.
        if (data.getDeserializeInformation().entry.storage.expired())
            return;
        if (const auto wrapper = data.getStrategyWrapper())
            decision = wrapper->evaluateElement(m_element->getUuid());
    }
    if (decision == MemoryStrategy::MemoryStrategyInterface::UnloadElement)
        performCommand(Unload);
}

} // namespace Bramlet::AppData::Data::utils
