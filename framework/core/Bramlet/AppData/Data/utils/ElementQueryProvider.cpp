#include "ElementQueryProvider.h"

#include "Bramlet/AppData/Data/Elements/Element.h"

#include <Shared/Logging/Log.h>

namespace Bramlet::AppData::Data::utils {

ElementQueryProvider::ElementQueryProvider(Elements::Element *element) : m_element(element)
{}

ElementQueryProvider::~ElementQueryProvider() = default;

quint64 ElementQueryProvider::getTimestamp() const
{
    const Elements::ElementData &data = m_element->getElementData();
    QReadLocker locker(data.getDataLock());
    return data.getSerializeInformation().timestamp;
}

bool ElementQueryProvider::isActive() const
{
    const Elements::ElementData &data = m_element->getElementData();
    QReadLocker locker(data.getDataLock());
    return data.getSerializeInformation().active;
}

QByteArray ElementQueryProvider::getRawData() const
{
    const Elements::ElementData &data = m_element->getElementData();
    std::shared_ptr<Interfaces::DataElementParserInterface> parser;
    {
        QReadLocker locker(data.getDataLock());
        parser = data.getParser();
    }
    if (!parser) {
        MODULE_LOG().critical()
            << "ElementRawDataProvider::getRawData() no parser set, cannot obtain raw data";
        return QByteArray();
    }
    const std::shared_ptr<QVariant> value = getParsedData();
    QReadLocker locker(data.getDataLock());
    return parser->convertToRawData(value);
}

std::shared_ptr<QVariant> ElementQueryProvider::getParsedData() const
{
    const Elements::ElementData &data = m_element->getElementData();
    LoadStatus status;
    {
        QReadLocker locker(data.getDataLock());
        status = data.getLoadStatus();
    }
    if (status != Loaded) {
        const auto manipulation = m_element->getManipulationInterface();
        if (!manipulation || !manipulation->performCommand(Load))
            return std::make_shared<QVariant>();
    }
    QReadLocker locker(data.getDataLock());
    const std::shared_ptr<QVariant> value = data.getParsedValue();
    return value ? value : std::make_shared<QVariant>();
}

bool ElementQueryProvider::performQueryCommand(const ElementQueryCommand &command) const
{
    const Elements::ElementData &data = m_element->getElementData();
    QReadLocker locker(data.getDataLock());
    switch (command) {
    case IsParsedDataNull:
        return !data.getParsedValue() || data.getParsedValue()->isNull();
    case IsLoaded:
        return data.getLoadStatus() == Loaded;
    }
    MODULE_LOG().warning()
        << "ElementQueryProvider::performQueryCommand() called with unsupported command="
        << static_cast<int>(command);
    return false;
}

} // namespace Bramlet::AppData::Data::utils
