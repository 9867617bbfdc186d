#pragma once

#include <Bramlet/AppData/Data/Elements/ElementData.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/utils/AppDataRepositoryEventThreadUser.h>
#include <Shared/Hierarchy/HierarchyNodeInstance.h>
#include <Shared/PropertyContainer.h>

namespace Bramlet::AppData::Data::utils {
class ElementQueryProvider;
class ElementManipulationProvider;
} // namespace Bramlet::AppData::Data::utils

namespace Bramlet::AppData::Data::Elements {

// One time-stamped value of a data entry: a child of its entry whose node id is its uuid. Its
// raw bytes live in the entry's storage; its parsed value is kept while it is loaded.
class Element : public Shared::Hierarchy::HierarchyNodeInstance,
                public AppData::Interfaces::DataElementInterface,
                public Shared::PropertyContainer<ElementData>,
                public AppData::utils::AppDataRepositoryEventThreadUser
{
    Q_OBJECT
    Q_INTERFACES(Bramlet::AppData::Interfaces::DataElementInterface)

public:
    using Ptr = std::shared_ptr<Element>;

    Element(const ElementData &data,
            const std::shared_ptr<Interfaces::DataElementParserInterface> &parser);

    QString getUuid() const override;
    // The providers handed out share the element's ownership; they are empty while no shared
    // pointer owns the element.
    std::shared_ptr<Interfaces::DataElementQueryInterface> getQueryInterface() override;
    std::shared_ptr<const Interfaces::DataElementQueryInterface> getQueryInterface() const override;
    std::shared_ptr<Interfaces::DataElementManipulationInterface>
    getManipulationInterface() override;
    std::shared_ptr<const Interfaces::DataElementManipulationInterface>
    getManipulationInterface() const override;

    // The element's record. Its accessors do not lock: hold the data lock while using it.
    ElementData &getElementData();
    const ElementData &getElementData() const;

    // The raw bytes from the entry's storage, read anew on every call; empty without storage.
    QByteArray readRawData();
    // Loads the parsed value as the Load command does, from raw bytes already read from the
    // storage; true when the element is loaded afterwards.
    bool loadFromRawData(const QByteArray &raw);
    // Stores the entry's strategy wrapper; a loaded element also follows its invalidated().
    bool
    setMemoryStrategyWrapper(const std::shared_ptr<MemoryStrategy::MemoryStrategyWrapper> &wrapper);

protected:
    ~Element() override;

private:
    const std::shared_ptr<utils::ElementQueryProvider> m_queryProvider;
    const std::shared_ptr<utils::ElementManipulationProvider> m_manipulationProvider;
};

} // namespace Bramlet::AppData::Data::Elements
