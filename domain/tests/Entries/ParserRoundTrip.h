#pragma once

#include <CommonDRELM/DataEntryParser.h>

#include <QByteArray>
#include <QVariant>

#include <memory>

namespace TrastorTests {

// The raw data that the parser of T makes of the entry, as the data repository stores it.
template<typename T> QByteArray WriteThroughParser(const T &entry)
{
    return CommonDRELM::DataEntryParser<T>().convertToRawData(
        std::make_shared<QVariant>(QVariant::fromValue(entry)));
}

// The entry that the parser of T reads from raw data.
template<typename T> std::shared_ptr<T> ReadThroughParser(const QByteArray &raw)
{
    return CommonDRELM::DataEntryParser<T>()
        .convertFromRawData(raw)
        ->template value<std::shared_ptr<T>>();
}

} // namespace TrastorTests
