#pragma once

#include <Bramlet/AppData/Data/Entries/Entry.h>
#include <Bramlet/Export.h>

namespace Bramlet::AppData::Data::Entries {

// Stands for every entry of one classification and name; its children are references to
// their elements.
class BRAMLET_EXPORT ClassificationNameEntry : public Entry
{
    Q_OBJECT

public:
    ClassificationNameEntry(const QString &linkPath,
                            const EntrySerializeInformation &serializeInformation,
                            const EntryDeserializeInformation &deserializeInformation);

    // The path of its link attribute, relative to the repository's root.
    QString getLinkPath() const;

protected:
    ~ClassificationNameEntry() override;

private:
    const QString m_linkPath;
};

} // namespace Bramlet::AppData::Data::Entries
