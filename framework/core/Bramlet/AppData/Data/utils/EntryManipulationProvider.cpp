#include "EntryManipulationProvider.h"

#include "Bramlet/AppData/Data/Elements/Element.h"
#include "Bramlet/AppData/Data/Elements/ElementUpdateData.h"
#include "Bramlet/AppData/Data/Elements/Parsers/ElementParserFactory.h"
#include "Bramlet/AppData/Data/Entries/Entry.h"
#include "Bramlet/AppData/Data/utils/ElementManipulationProvider.h"
#include "Bramlet/AppData/utils/RepositoryProvider.h"

#include <Shared/Logging/Log.h>
#include <Shared/Synchronization/ScopedLock.h>

#include <QCoreApplication>
#include <QThread>
#include <QUuid>

#include <algorithm>

namespace Bramlet::AppData::Data::utils {

namespace {

Elements::ElementUpdateData
EntryManipulationProviderNewValue(const quint64 &timestamp, const ElementDataType &type,
                                  const QVariant &value,
                                  const std::shared_ptr<Elements::ElementInfo> &info)
{
    Elements::ElementUpdateData data(info);
    data.setActive(true);
    data.setTimestamp(timestamp);
    data.setData(type, value);
    return data;
}

Notification::UpdatePoint
EntryManipulationProviderUpdatePoint(const Notification::CreatePoint &point)
{
    switch (point) {
    case Notification::PreCreate:
        return Notification::PreCheck;
    case Notification::PostCreate:
        return Notification::PostUpdate;
    default:
        return Notification::AnyUpdatePoint;
    }
}

} // namespace

EntryManipulationProvider::StartedAppend
EntryManipulationProvider::StartedAppend::Prepare(const bool &indexRequested)
{
    StartedAppend started;
    started.info = std::make_shared<Elements::ElementInfo>();
    started.info->indexRequested = indexRequested;
    started.info->uuid = QUuid::createUuid().toString();
    started.proposedUuid = started.info->uuid;
    return started;
}

QString EntryManipulationProvider::StartedAppend::finish(const Notification::CreatePoint &point,
                                                         quint64 *index) const
{
    if (!created && !overwritten)
        return QString();
    if (point != Notification::AnyCreatePoint) {
        const bool succeeded = created ? created->wait(-1) && created->getLastValue().second
                                       : ElementManipulationProvider::WaitForUpdate(overwritten);
        if (!succeeded)
            return QString();
        // The overwritten element is known before its task starts.
        if (overwritten) {
            if (index)
                *index = overwrittenElement.index;
            return overwrittenElement.uuid;
        }
        // Only a caller released at the end has a record that the task no longer writes.
        if (point == Notification::PostCreate) {
            if (index)
                *index = info->index;
            return info->uuid;
        }
    }
    if (index)
        *index = 0;
    return proposedUuid;
}

EntryManipulationProvider::EntryManipulationProvider(Entries::Entry *entry) : m_entry(entry)
{
    const QCoreApplication *application = QCoreApplication::instance();
    if (application && thread() != application->thread())
        moveToThread(application->thread());
}

EntryManipulationProvider::~EntryManipulationProvider() = default;

bool EntryManipulationProvider::hasRoom() const
{
    const Entries::EntrySerializeInformation &description =
        m_entry->getEntryData().serializeInformation;
    if (description.capacity == 0)
        return true;
    const qint64 pending = description.pendingCreates.loadAcquire();
    return m_entry->getNumberOfChildren() + static_cast<quint64>(std::max<qint64>(pending, 0)) <
           description.capacity;
}

QString EntryManipulationProvider::appendDataElement(const quint64 &timestamp,
                                                     const ElementDataType &type,
                                                     const QVariant &value,
                                                     const Notification::CreatePoint &point,
                                                     quint64 *index)
{
    StartedAppend started = StartedAppend::Prepare(index != nullptr);
    if (hasRoom())
        started.created = startNewElement(timestamp, type, value, started.info, point);
    else
        started.overwritten =
            startOverwrite(timestamp, type, value, started.info, point, started.overwrittenElement);
    return started.finish(point, index);
}

Notification::CreateObserver::Ptr EntryManipulationProvider::startNewElement(
    const quint64 &timestamp, const ElementDataType &type, const QVariant &value,
    const std::shared_ptr<Elements::ElementInfo> &info, const Notification::CreatePoint &point)
{
    const Elements::ElementUpdateData data =
        EntryManipulationProviderNewValue(timestamp, type, value, info);
    // One of the writer's writes: it enters the entry after the writer's earlier appends.
    return AppData::utils::RepositoryProvider::getInstance()->getThreadPool()->startCreateTask(
        m_entry->weak_from_this(), m_entry->getNodePath()->getFullPath(), QVariant::fromValue(data),
        point, true);
}

Notification::UpdateObserver::Ptr EntryManipulationProvider::startOverwrite(
    const quint64 &timestamp, const ElementDataType &type, const QVariant &value,
    const std::shared_ptr<Elements::ElementInfo> &info, const Notification::CreatePoint &point,
    Elements::ElementInfo &overwritten)
{
    std::shared_ptr<Shared::Hierarchy::HierarchyNode> element;
    {
        Shared::Synchronization::ScopedLock lock(m_entry);
        Entries::EntrySerializeInformation &description =
            m_entry->getEntryData().serializeInformation;
        const quint64 capacity = description.capacity;
        // Full only because creations are under way: there is nothing to overwrite yet.
        if (capacity == 0 || m_entry->getNumberOfChildren() != capacity)
            return {};
        const quint64 counter = ++description.overwriteCounter;
        const quint64 position = counter == 0 ? 0 : (counter - 1) % capacity;
        const auto found = m_entry->getQueryInterface()->getDataElementByIndex(position);
        element = std::dynamic_pointer_cast<Shared::Hierarchy::HierarchyNode>(found);
        if (found) {
            overwritten.uuid = found->getUuid();
            overwritten.index = position;
        }
    }
    if (!element)
        return {};
    const Elements::ElementUpdateData data =
        EntryManipulationProviderNewValue(timestamp, type, value, info);
    return AppData::utils::RepositoryProvider::getInstance()->getThreadPool()->startUpdateTask(
        element, QVariant::fromValue(data), EntryManipulationProviderUpdatePoint(point));
}

std::shared_ptr<Interfaces::DataElementInterface>
EntryManipulationProvider::findElement(const QString &uuid) const
{
    Shared::Synchronization::ScopedLock lock(m_entry);
    return m_entry->getQueryInterface()->getDataElementByUuid(uuid);
}

std::shared_ptr<Interfaces::DataElementInterface>
EntryManipulationProvider::findElement(const quint64 &index) const
{
    Shared::Synchronization::ScopedLock lock(m_entry);
    return m_entry->getQueryInterface()->getDataElementByIndex(index);
}

bool EntryManipulationProvider::changeDataElementActivationByUuid(const QString &uuid,
                                                                  const bool &active)
{
    return changeActivation(findElement(uuid), active);
}

bool EntryManipulationProvider::changeDataElementActivationByIndex(const quint64 &index,
                                                                   const bool &active)
{
    return changeActivation(findElement(index), active);
}

bool EntryManipulationProvider::changeActivation(
    const std::shared_ptr<Interfaces::DataElementInterface> &element, const bool &active)
{
    if (!element) {
        MODULE_LOG().warning()
            << "EntryManipulationProvider::changeDataElementActivationInternal() "
               "called with invalid element";
        return false;
    }
    if (element->getQueryInterface()->isActive() == active)
        return true;
    return element->getManipulationInterface()->setActive(active, Notification::AnyUpdatePoint);
}

bool EntryManipulationProvider::readDataElementValueByUuid(const QString &uuid,
                                                           QVariant &value) const
{
    const auto element = std::dynamic_pointer_cast<Elements::Element>(findElement(uuid));
    if (!element) {
        MODULE_LOG().warning()
            << "EntryManipulationProvider::readDataElementValueByUuid() called with unknown "
               "element uuid="
            << uuid;
        return false;
    }
    return readValue(element, value);
}

bool EntryManipulationProvider::readDataElementValueByIndex(const quint64 &index,
                                                            QVariant &value) const
{
    const auto element = std::dynamic_pointer_cast<Elements::Element>(findElement(index));
    if (!element) {
        MODULE_LOG().warning()
            << "EntryManipulationProvider::readDataElementValueByIndex() called with invalue "
               "element index="
            << QString::number(index);
        return false;
    }
    return readValue(element, value);
}

bool EntryManipulationProvider::readValue(
    const std::shared_ptr<Interfaces::DataElementInterface> &element, QVariant &value) const
{
    // An element that could not be loaded answers an invalid value: that is no value.
    const std::shared_ptr<QVariant> parsedValue = element->getQueryInterface()->getParsedData();
    if (!parsedValue || !parsedValue->isValid()) {
        MODULE_LOG().warning() << "EntryManipulationProvider::readDataElementValueInternal() "
                                  "failed to read element, no parsed data available";
        return false;
    }
    value = *parsedValue;
    return true;
}

bool EntryManipulationProvider::writeDataElementValueByUuid(const QString &uuid,
                                                            const ElementDataType &type,
                                                            const QVariant &value)
{
    const auto element = std::dynamic_pointer_cast<Elements::Element>(findElement(uuid));
    if (!element) {
        MODULE_LOG().warning()
            << "EntryManipulationProvider::writeDataElementValueByUuid() called with unknown "
               "element uuid="
            << uuid;
        return false;
    }
    return writeValue(element, type, value);
}

bool EntryManipulationProvider::writeDataElementValueByIndex(const quint64 &index,
                                                             const ElementDataType &type,
                                                             const QVariant &value)
{
    const auto element = std::dynamic_pointer_cast<Elements::Element>(findElement(index));
    if (!element) {
        MODULE_LOG().warning()
            << "EntryManipulationProvider::writeDataElementValueByIndex() called with invalue "
               "element index="
            << QString::number(index);
        return false;
    }
    return writeValue(element, type, value);
}

bool EntryManipulationProvider::writeValue(
    const std::shared_ptr<Interfaces::DataElementInterface> &element, const ElementDataType &type,
    const QVariant &value)
{
    Entries::EntryCategory category;
    {
        Shared::Synchronization::ScopedLock lock(m_entry);
        category = m_entry->getEntryData().serializeInformation.category;
    }
    QByteArray raw;
    if (type == parsed) {
        const auto parser =
            Elements::Parsers::ElementParserFactory::getInstance()->getParser(category);
        if (!parser) {
            MODULE_LOG().warning()
                << "EntryManipulationProvider::writeDataElementValueInternal() could not retrieve "
                   "parser "
                << "instance for given category=" << ConvertDataEntryCategoryToString(category);
            return false;
        }
        raw = parser->convertToRawData(std::make_shared<QVariant>(value));
    } else {
        if (!value.canConvert<QByteArray>()) {
            MODULE_LOG().warning()
                << "EntryManipulationProvider::writeDataElementValueInternal() could not retrieve "
                   "raw data "
                << "from given variant with type name=" << value.typeName();
            return false;
        }
        raw = value.toByteArray();
    }
    Elements::ElementUpdateData data;
    data.setRawData(raw);
    // Waits for the end of the update: a write reports whether the value was taken.
    const auto observer =
        AppData::utils::RepositoryProvider::getInstance()->getThreadPool()->startUpdateTask(
            std::dynamic_pointer_cast<Shared::Hierarchy::HierarchyNode>(element),
            QVariant::fromValue(data), Notification::PostUpdate);
    return ElementManipulationProvider::WaitForUpdate(observer);
}

} // namespace Bramlet::AppData::Data::utils
