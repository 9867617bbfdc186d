#include "FloatingPointNumberElementParser.h"

#include <QDataStream>

namespace Bramlet::AppData::Data::Elements::Parsers {

// Neither direction fails: a value that is no number is stored as 0.0, fewer than eight bytes
// read as 0.0 and bytes beyond the eighth are ignored.
QByteArray
FloatingPointNumberElementParser::convertToRawData(const std::shared_ptr<QVariant> &value)
{
    const double number = value ? value->toDouble() : 0.0;
    QByteArray raw;
    QDataStream stream(&raw, QIODevice::WriteOnly);
    stream << number;
    return raw;
}

std::shared_ptr<QVariant>
FloatingPointNumberElementParser::convertFromRawData(const QByteArray &raw)
{
    QDataStream stream(raw);
    double number = 0.0;
    stream >> number;
    if (stream.status() != QDataStream::Ok)
        number = 0.0;
    return std::make_shared<QVariant>(number);
}

} // namespace Bramlet::AppData::Data::Elements::Parsers
