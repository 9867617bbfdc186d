/*
 * Converts through QVariant's own byte form; a null pointer gives no bytes, while empty bytes
 * still give a non-null QVariant.
 */
#include "DefaultElementParser.h"

namespace Bramlet::AppData::Data::Elements::Parsers {

QByteArray DefaultElementParser::convertToRawData(const std::shared_ptr<QVariant> &value)
{
    return value ? value->toByteArray() : QByteArray();
}

std::shared_ptr<QVariant> DefaultElementParser::convertFromRawData(const QByteArray &raw)
{
    return std::make_shared<QVariant>(raw);
}

} // namespace Bramlet::AppData::Data::Elements::Parsers
