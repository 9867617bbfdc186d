#include <DoubleVectorParser.h>

#include <QDataStream>
#include <QVector>

#include <gtest/gtest.h>

namespace PellwickTests {
namespace {

QByteArray VectorBytes(quint32 count, const QVector<double> &values)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << count;
    for (const double value : values)
        stream << value;
    return bytes;
}

TEST(DoubleVectorParser, StoresVectorsAsCountAndBigEndianDoubles)
{
    struct Row
    {
        const char *name;
        std::shared_ptr<QVariant> value;
        QByteArray bytes;
    };
    const QVector<double> three{1.5, -2.0, 1e300};
    const std::vector<Row> rows{
        {"no value", nullptr, QByteArray()},
        {"empty vector", std::make_shared<QVariant>(QVariant::fromValue(QVector<double>())),
         QByteArray(4, '\0')},
        {"three values", std::make_shared<QVariant>(QVariant::fromValue(three)),
         VectorBytes(3, three)},
        {"list of numbers", std::make_shared<QVariant>(QVariantList{1, QStringLiteral("2.5")}),
         VectorBytes(2, {1.0, 2.5})},
        {"text", std::make_shared<QVariant>(QStringLiteral("1.0")), QByteArray(4, '\0')},
        {"list with a word", std::make_shared<QVariant>(QVariantList{1, QStringLiteral("x")}),
         QByteArray(4, '\0')},
    };
    DoubleVectorParser parser;
    for (const Row &row : rows)
        EXPECT_EQ(parser.convertToRawData(row.value), row.bytes) << row.name;
    EXPECT_EQ(VectorBytes(3, three).size(), 28);
    EXPECT_EQ(VectorBytes(3, three).left(6), QByteArray::fromHex("000000033FF8"))
        << "count, then 1.5, big-endian";
}

TEST(DoubleVectorParser, ReadsBackValuesAndDamagedBytesAsEmpty)
{
    struct Row
    {
        const char *name;
        QByteArray bytes;
        QVector<double> values;
    };
    const QVector<double> three{1.5, -2.0, 1e300};
    const std::vector<Row> rows{
        {"three values", VectorBytes(3, three), three},
        {"empty vector", QByteArray(4, '\0'), {}},
        {"no bytes", QByteArray(), {}},
        {"count without values", VectorBytes(3, {}), {}},
        {"one value short", VectorBytes(3, {1.0, 2.0}), {}},
        {"huge count", VectorBytes(0xFFFFFFFFu, {1.0}), {}},
        {"half a value", VectorBytes(1, {}) + QByteArray(4, '\x01'), {}},
    };
    DoubleVectorParser parser;
    for (const Row &row : rows) {
        const auto value = parser.convertFromRawData(row.bytes);
        ASSERT_TRUE(value) << row.name;
        EXPECT_EQ(value->userType(), qMetaTypeId<QVector<double>>()) << row.name;
        EXPECT_EQ(value->value<QVector<double>>(), row.values) << row.name;
    }
}

} // namespace
} // namespace PellwickTests
