#include "ElementData.h"

#include "Bramlet/AppData/MemoryStrategy/MemoryStrategyWrapper.h"

namespace Bramlet::AppData::Data::Elements {

ElementData::ElementData()
    : ElementData(ElementSerializeInformation(), ElementDeserializeInformation())
{}

ElementData::ElementData(const ElementSerializeInformation &serializeInformation,
                         const ElementDeserializeInformation &deserializeInformation)
    : m_serializeInformation(serializeInformation)
    , m_deserializeInformation(deserializeInformation)
    , m_parsedValue(std::make_shared<QVariant>())
    , m_dataLock(std::make_shared<QReadWriteLock>(QReadWriteLock::Recursive))
{}

ElementData::ElementData(const ElementData &other) = default;

ElementData &ElementData::operator=(const ElementData &other) = default;

ElementData::~ElementData() = default;

QReadWriteLock *ElementData::getDataLock() const
{
    return m_dataLock.get();
}

LoadStatus ElementData::getLoadStatus() const
{
    return m_loadStatus;
}

void ElementData::setLoadStatus(const LoadStatus &status)
{
    m_loadStatus = status;
}

std::shared_ptr<QVariant> ElementData::getParsedValue() const
{
    return m_parsedValue;
}

void ElementData::setParsedValue(const std::shared_ptr<QVariant> &value)
{
    m_parsedValue = value;
}

std::shared_ptr<Interfaces::DataElementParserInterface> ElementData::getParser() const
{
    return m_parser;
}

void ElementData::setParser(const std::shared_ptr<Interfaces::DataElementParserInterface> &parser)
{
    m_parser = parser;
}

std::shared_ptr<MemoryStrategy::MemoryStrategyWrapper> ElementData::getStrategyWrapper() const
{
    return m_memoryStrategyWrapper;
}

void ElementData::setStrategyWrapper(
    const std::shared_ptr<MemoryStrategy::MemoryStrategyWrapper> &wrapper)
{
    m_memoryStrategyWrapper = wrapper;
}

ElementSerializeInformation &ElementData::getSerializeInformation()
{
    return m_serializeInformation;
}

const ElementSerializeInformation &ElementData::getSerializeInformation() const
{
    return m_serializeInformation;
}

ElementDeserializeInformation &ElementData::getDeserializeInformation()
{
    return m_deserializeInformation;
}

const ElementDeserializeInformation &ElementData::getDeserializeInformation() const
{
    return m_deserializeInformation;
}

} // namespace Bramlet::AppData::Data::Elements
