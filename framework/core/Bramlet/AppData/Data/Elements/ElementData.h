#pragma once

#include <Bramlet/AppData/AppDataTypes.h>
#include <Bramlet/AppData/Data/Elements/ElementDeserializeInformation.h>
#include <Bramlet/AppData/Data/Elements/ElementSerializeInformation.h>
#include <Bramlet/AppData/Interfaces/DataElementParserInterface.h>

#include <QMetaType>
#include <QReadWriteLock>
#include <QVariant>

#include <memory>

namespace Bramlet::AppData::MemoryStrategy {
class MemoryStrategyWrapper;
}

namespace Bramlet::AppData::Data::Elements {

// The record of an element. Copies share the parsed value, the data lock, the parser and the
// strategy wrapper. No accessor locks: readers hold the data lock for reading, changes for
// writing.
class ElementData
{
public:
    ElementData();
    ElementData(const ElementSerializeInformation &serializeInformation,
                const ElementDeserializeInformation &deserializeInformation);
    ElementData(const ElementData &other);
    ElementData &operator=(const ElementData &other);
    virtual ~ElementData();

    QReadWriteLock *getDataLock() const;
    LoadStatus getLoadStatus() const;
    void setLoadStatus(const LoadStatus &status);
    std::shared_ptr<QVariant> getParsedValue() const;
    void setParsedValue(const std::shared_ptr<QVariant> &value);
    std::shared_ptr<Interfaces::DataElementParserInterface> getParser() const;
    void setParser(const std::shared_ptr<Interfaces::DataElementParserInterface> &parser);
    std::shared_ptr<MemoryStrategy::MemoryStrategyWrapper> getStrategyWrapper() const;
    void setStrategyWrapper(const std::shared_ptr<MemoryStrategy::MemoryStrategyWrapper> &wrapper);

    ElementSerializeInformation &getSerializeInformation();
    const ElementSerializeInformation &getSerializeInformation() const;
    ElementDeserializeInformation &getDeserializeInformation();
    const ElementDeserializeInformation &getDeserializeInformation() const;

private:
    ElementSerializeInformation m_serializeInformation;
    ElementDeserializeInformation m_deserializeInformation;
    std::shared_ptr<QVariant> m_parsedValue;
    std::shared_ptr<QReadWriteLock> m_dataLock;
    LoadStatus m_loadStatus = NotLoaded;
    std::shared_ptr<Interfaces::DataElementParserInterface> m_parser;
    std::shared_ptr<MemoryStrategy::MemoryStrategyWrapper> m_memoryStrategyWrapper;
};

} // namespace Bramlet::AppData::Data::Elements

Q_DECLARE_METATYPE(Bramlet::AppData::Data::Elements::ElementData)
