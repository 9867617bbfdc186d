#pragma once

#include <CommonDRELM/DataEntry.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>

#include <QVariant>

#include <memory>

namespace CommonDRELM {

// The parsed value of a stored element as an entry of type T; null when it holds none.
template<typename T>
std::shared_ptr<const T> ParsedElementValue(
    const std::shared_ptr<const Bramlet::AppData::Interfaces::DataElementInterface> &element)
{
    const auto query = element ? element->getQueryInterface() : nullptr;
    const auto data = query ? query->getParsedData() : nullptr;
    if (!data)
        return nullptr;
    if (data->canConvert<std::shared_ptr<const T>>())
        return data->value<std::shared_ptr<const T>>();
    if (data->canConvert<std::shared_ptr<T>>())
        return data->value<std::shared_ptr<T>>();
    return std::dynamic_pointer_cast<const T>(data->value<DataEntryConstPtr>());
}

} // namespace CommonDRELM
