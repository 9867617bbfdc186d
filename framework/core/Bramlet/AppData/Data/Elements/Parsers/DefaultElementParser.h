#pragma once

#include <Bramlet/AppData/Interfaces/DataElementParserInterface.h>

namespace Bramlet::AppData::Data::Elements::Parsers {

// Keeps the bytes as they are: a text gives its UTF-8 bytes, and bytes parse to a byte array.
class DefaultElementParser : public Interfaces::DataElementParserInterface
{
public:
    QByteArray convertToRawData(const std::shared_ptr<QVariant> &value) override;
    std::shared_ptr<QVariant> convertFromRawData(const QByteArray &raw) override;
};

} // namespace Bramlet::AppData::Data::Elements::Parsers
