/*
 * Converts between a vector of doubles held in a QVariant and its stored bytes, and registers the
 * parser with the repository. Both directions answer unusable input with an empty vector instead
 * of a partial one.
 */
#include "DoubleVectorParser.h"

#include <Bramlet/AppData/Interfaces/DataElementRegistrationInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QDataStream>
#include <QVector>

namespace {

// The numbers of the list; empty when one item is no number.
QVector<double> DoubleVectorParserNumbers(const QVariantList &items)
{
    QVector<double> numbers;
    numbers.reserve(items.size());
    for (const QVariant &item : items) {
        bool ok = false;
        const double number = item.toDouble(&ok);
        // One bad item discards the whole list: 1, "x", 3 gives no numbers, not 1 and 3, which
        // would shift positions.
        if (!ok)
            return {};
        numbers.append(number);
    }
    return numbers;
}

} // namespace

DoubleVectorParser::~DoubleVectorParser() = default;

QByteArray DoubleVectorParser::convertToRawData(const std::shared_ptr<QVariant> &value)
{
    if (!value)
        return QByteArray();
    QVector<double> values;
    // Strings are kept away from the list conversion, so text is stored as an empty vector. That
    // still writes the count, unlike the null pointer above, which gives no bytes at all.
    if (value->userType() == qMetaTypeId<QVector<double>>())
        values = value->value<QVector<double>>();
    else if (value->userType() != QMetaType::QString && value->canConvert<QVariantList>())
        values = DoubleVectorParserNumbers(value->value<QVariantList>());
    QByteArray raw;
    QDataStream stream(&raw, QIODevice::ReadWrite);
    stream << values;
    return raw;
}

std::shared_ptr<QVariant> DoubleVectorParser::convertFromRawData(const QByteArray &raw)
{
    auto value = std::make_shared<QVariant>();
    QVector<double> values;
    QDataStream stream(raw);
    quint32 count = 0;
    stream >> count;
    // A damaged count cannot claim more values than the bytes hold, so nothing large is reserved.
    const qint64 available = (raw.size() - qint64(sizeof(quint32))) / qint64(sizeof(double));
    if (stream.status() == QDataStream::Ok && count <= available) {
        values.reserve(int(count));
        for (quint32 index = 0; index < count; ++index) {
            double number = 0.0;
            stream >> number;
            values.append(number);
        }
    }
    // A read that fails midway drops the values already taken.
    if (stream.status() != QDataStream::Ok || values.size() != int(count))
        values.clear();
    value->setValue(values);
    return value;
}

void RegisterDoubleVectorParser(
    const std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryInterface> &repository)
{
    if (repository)
        repository->getElementRegistrationInterface()->registerDataElementType(
            Bramlet::AppData::Float, QStringLiteral("vector"),
            [] { return std::make_shared<DoubleVectorParser>(); });
}
