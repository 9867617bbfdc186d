#include "ClassificationNameEntryManipulationProvider.h"

#include "Bramlet/AppData/Data/Entries/Entry.h"
#include "Bramlet/AppData/utils/PathLinkResolution.h"
#include "Bramlet/AppData/utils/RepositoryProvider.h"

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>
#include <Shared/Hierarchy/HierarchyStringPathLink.h>

namespace Bramlet::AppData::Data::utils {

ClassificationNameEntryManipulationProvider::ClassificationNameEntryManipulationProvider(
    const QString &linkPath)
    : m_linkPath(linkPath)
{}

ClassificationNameEntryManipulationProvider::~ClassificationNameEntryManipulationProvider() =
    default;

QList<ClassificationNameEntryManipulationProvider::Member>
ClassificationNameEntryManipulationProvider::getMembers() const
{
    QList<Member> members;
    const auto root = AppData::utils::RepositoryProvider::getInstance()->getRootNode();
    if (!root)
        return members;
    const auto attribute = std::dynamic_pointer_cast<AppConfig::Interfaces::AttributeInterface>(
        root->findChildByRelativePath(m_linkPath));
    if (!attribute)
        return members;
    QVariant value;
    Shared::Hierarchy::HierarchyStringPathLink link;
    if (attribute->readValue(value, qMetaTypeId<Shared::Hierarchy::HierarchyStringPathLink>()))
        link = value.value<Shared::Hierarchy::HierarchyStringPathLink>();
    // The first path is the classification-name entry itself.
    link.pop();
    while (!link.isEmpty()) {
        const auto path = link.pop().lock();
        if (!path)
            continue;
        const auto entry = std::dynamic_pointer_cast<Entries::Entry>(
            AppData::utils::ResolvePathLink(root->findChildByRelativePath(path->getFullPath())));
        if (entry)
            members.append({entry->getId(), entry});
    }
    return members;
}

std::shared_ptr<Interfaces::DataEntryInterface>
ClassificationNameEntryManipulationProvider::memberByIndex(quint64 &index) const
{
    for (const Member &member : getMembers()) {
        const quint64 count =
            member.second->getQueryInterface()->getNumberOfDataElements(AllElements);
        if (index < count)
            return member.second;
        index -= count;
    }
    return nullptr;
}

std::shared_ptr<Interfaces::DataEntryInterface>
ClassificationNameEntryManipulationProvider::memberByUuid(const QString &uuid) const
{
    for (const Member &member : getMembers()) {
        if (member.second->getQueryInterface()->getDataElementByUuid(uuid))
            return member.second;
    }
    return nullptr;
}

QString ClassificationNameEntryManipulationProvider::appendDataElement(
    const quint64 &timestamp, const ElementDataType &type, const QVariant &value,
    const Notification::CreatePoint &point, quint64 *index)
{
    const QList<Member> members = getMembers();
    if (members.isEmpty())
        return QString();
    return members.first().second->getManipulationInterface()->appendDataElement(
        timestamp, type, value, point, index);
}

bool ClassificationNameEntryManipulationProvider::changeDataElementActivationByUuid(
    const QString &uuid, const bool &active)
{
    const auto member = memberByUuid(uuid);
    return member &&
           member->getManipulationInterface()->changeDataElementActivationByUuid(uuid, active);
}

bool ClassificationNameEntryManipulationProvider::changeDataElementActivationByIndex(
    const quint64 &index, const bool &active)
{
    quint64 local = index;
    const auto member = memberByIndex(local);
    return member &&
           member->getManipulationInterface()->changeDataElementActivationByIndex(local, active);
}

bool ClassificationNameEntryManipulationProvider::readDataElementValueByUuid(const QString &uuid,
                                                                             QVariant &value) const
{
    const auto member = memberByUuid(uuid);
    return member && member->getManipulationInterface()->readDataElementValueByUuid(uuid, value);
}

bool ClassificationNameEntryManipulationProvider::writeDataElementValueByUuid(
    const QString &uuid, const ElementDataType &type, const QVariant &value)
{
    const auto member = memberByUuid(uuid);
    return member &&
           member->getManipulationInterface()->writeDataElementValueByUuid(uuid, type, value);
}

bool ClassificationNameEntryManipulationProvider::readDataElementValueByIndex(const quint64 &index,
                                                                              QVariant &value) const
{
    quint64 local = index;
    const auto member = memberByIndex(local);
    return member && member->getManipulationInterface()->readDataElementValueByIndex(local, value);
}

bool ClassificationNameEntryManipulationProvider::writeDataElementValueByIndex(
    const quint64 &index, const ElementDataType &type, const QVariant &value)
{
    quint64 local = index;
    const auto member = memberByIndex(local);
    return member &&
           member->getManipulationInterface()->writeDataElementValueByIndex(local, type, value);
}

} // namespace Bramlet::AppData::Data::utils
