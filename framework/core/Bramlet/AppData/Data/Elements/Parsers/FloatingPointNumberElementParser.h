#pragma once

#include <Bramlet/AppData/Interfaces/DataElementParserInterface.h>

namespace Bramlet::AppData::Data::Elements::Parsers {

// A double as 8 bytes, IEEE 754 binary64, most significant byte first. A value that is no
// number, and fewer than 8 bytes, fail instead of standing for 0.0.
class FloatingPointNumberElementParser : public Interfaces::DataElementParserInterface
{
public:
    QByteArray convertToRawData(const std::shared_ptr<QVariant> &value) override;
    std::shared_ptr<QVariant> convertFromRawData(const QByteArray &raw) override;
};

} // namespace Bramlet::AppData::Data::Elements::Parsers
