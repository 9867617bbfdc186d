#include "FloatingPointNumberElementParser.h"

#include <QDataStream>

namespace Bramlet::AppData::Data::Elements::Parsers {

QByteArray
FloatingPointNumberElementParser::convertToRawData(const std::shared_ptr<QVariant> &value)
{
    bool ok = false;
    const double number = value ? value->toDouble(&ok) : 0.0;
    if (!ok)
        return QByteArray();
    QByteArray raw;
    QDataStream stream(&raw, QIODevice::WriteOnly);
    stream << number;
    return raw;
}

std::shared_ptr<QVariant>
FloatingPointNumberElementParser::convertFromRawData(const QByteArray &raw)
{
    if (raw.size() < static_cast<int>(sizeof(double)))
        return {};
    QDataStream stream(raw);
    double number = 0.0;
    stream >> number;
    if (stream.status() != QDataStream::Ok)
        return {};
    return std::make_shared<QVariant>(number);
}

} // namespace Bramlet::AppData::Data::Elements::Parsers
