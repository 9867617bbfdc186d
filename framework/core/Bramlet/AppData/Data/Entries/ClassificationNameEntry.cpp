#include "ClassificationNameEntry.h"

#include "Bramlet/AppData/Data/utils/ClassificationNameEntryManipulationProvider.h"

namespace Bramlet::AppData::Data::Entries {

ClassificationNameEntry::ClassificationNameEntry(
    const QString &linkPath, const EntrySerializeInformation &serializeInformation,
    const EntryDeserializeInformation &deserializeInformation)
    : Entry(serializeInformation, deserializeInformation)
    , m_linkPath(linkPath)
    , m_manipulationProvider(
          std::make_shared<utils::ClassificationNameEntryManipulationProvider>(linkPath))
{}

ClassificationNameEntry::~ClassificationNameEntry() = default;

QString ClassificationNameEntry::getLinkPath() const
{
    return m_linkPath;
}

std::shared_ptr<const Interfaces::DataEntryManipulationInterface>
ClassificationNameEntry::getManipulationInterface() const
{
    return shareProvider<const Interfaces::DataEntryManipulationInterface>(
        m_manipulationProvider.get());
}

std::shared_ptr<Interfaces::DataEntryManipulationInterface>
ClassificationNameEntry::getManipulationInterface()
{
    return shareProvider<Interfaces::DataEntryManipulationInterface>(m_manipulationProvider.get());
}

} // namespace Bramlet::AppData::Data::Entries
