#pragma once

#include <Bramlet/AppData/Data/Entries/Entry.h>

namespace Bramlet::AppData::Data::utils {
class ClassificationNameEntryManipulationProvider;
}

namespace Bramlet::AppData::Data::Entries {

// Stands for every entry of one classification and name; its children are references to
// their elements.
class ClassificationNameEntry : public Entry
{
    Q_OBJECT

public:
    ClassificationNameEntry(const QString &linkPath,
                            const EntrySerializeInformation &serializeInformation,
                            const EntryDeserializeInformation &deserializeInformation);

    // The path of its link attribute, relative to the repository's root.
    QString getLinkPath() const;

    // Forwards to the entries it stands for.
    std::shared_ptr<const Interfaces::DataEntryManipulationInterface>
    getManipulationInterface() const override;
    std::shared_ptr<Interfaces::DataEntryManipulationInterface> getManipulationInterface() override;

protected:
    ~ClassificationNameEntry() override;

private:
    const QString m_linkPath;
    const std::shared_ptr<utils::ClassificationNameEntryManipulationProvider>
        m_manipulationProvider;
};

} // namespace Bramlet::AppData::Data::Entries
