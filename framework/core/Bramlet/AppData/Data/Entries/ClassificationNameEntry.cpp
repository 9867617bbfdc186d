#include "Bramlet/AppData/Data/Entries/ClassificationNameEntry.h"

namespace Bramlet::AppData::Data::Entries {

ClassificationNameEntry::ClassificationNameEntry(
    const QString &linkPath, const EntrySerializeInformation &serializeInformation,
    const EntryDeserializeInformation &deserializeInformation)
    : Entry(serializeInformation, deserializeInformation), m_linkPath(linkPath)
{}

ClassificationNameEntry::~ClassificationNameEntry() = default;

QString ClassificationNameEntry::getLinkPath() const
{
    return m_linkPath;
}

} // namespace Bramlet::AppData::Data::Entries
