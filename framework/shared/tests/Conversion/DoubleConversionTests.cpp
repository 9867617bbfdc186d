/*
 * Runs ConvertDouble() over a table of target types and checks that the result has exactly the
 * requested type and is held within that type's limits. A second test covers target types without
 * a conversion, which give an invalid QVariant and one logged warning.
 */
#include <Shared/Conversion/DoubleConversionHelper.h>
#include <Testing/LogCapture.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Shared::Conversion::ConvertDouble;

// Out-of-range input is clamped, not wrapped: 300.7 as uchar gives 255, and -1 as uint gives 0.
// Fractions are cut toward zero, so -3.9 becomes -3 and not -4.
TEST(DoubleConversion, SaturatesAtTheLimitsOfTheRequestedType)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN maps to the lowest value of the type, as the char and double rows show, and infinity
    // maps to the largest finite one. The long and ulong rows stop at the 32-bit limits even where
    // the platform's long has 64 bits. 1e19 is above the qlonglong maximum of about 9.22e18 but
    // below the qulonglong maximum of about 1.84e19, so it saturates in one and stays exact in the
    // other.
    const struct
    {
        const char *name;
        // A QMetaType id, the same number that userType() returns for the result.
        int type;
        double value;
        QVariant expected;
    } cases[] = {
        {"uchar above range", QMetaType::UChar, 300.7, QVariant::fromValue<uchar>(255)},
        {"uchar fraction", QMetaType::UChar, 12.9, QVariant::fromValue<uchar>(12)},
        {"int truncates toward zero", QMetaType::Int, -3.9, QVariant::fromValue<int>(-3)},
        {"short above range", QMetaType::Short, 40000, QVariant::fromValue<short>(32767)},
        {"short below range", QMetaType::Short, -40000, QVariant::fromValue<short>(-32768)},
        {"ushort above range", QMetaType::UShort, 1e6, QVariant::fromValue<ushort>(65535)},
        {"uint negative", QMetaType::UInt, -1, QVariant::fromValue<uint>(0)},
        {"char NaN", QMetaType::Char, nan, QVariant::fromValue<char>(-128)},
        {"char above range", QMetaType::Char, 200, QVariant::fromValue<char>(127)},
        {"long keeps 32 bits", QMetaType::Long, 3e9, QVariant::fromValue<long>(2147483647L)},
        {"long below 32 bits", QMetaType::Long, -3e9, QVariant::fromValue<long>(-2147483648L)},
        {"ulong keeps 32 bits", QMetaType::ULong, 1e10, QVariant::fromValue<ulong>(4294967295UL)},
        {"longlong above range", QMetaType::LongLong, 1e19,
         QVariant::fromValue<qlonglong>(std::numeric_limits<qlonglong>::max())},
        {"longlong below range", QMetaType::LongLong, -1e19,
         QVariant::fromValue<qlonglong>(std::numeric_limits<qlonglong>::min())},
        {"ulonglong above range", QMetaType::ULongLong, 1e20,
         QVariant::fromValue<qulonglong>(std::numeric_limits<qulonglong>::max())},
        {"ulonglong exact 10^19", QMetaType::ULongLong, 1e19,
         QVariant::fromValue<qulonglong>(10000000000000000000ULL)},
        {"ulonglong infinity", QMetaType::ULongLong, inf,
         QVariant::fromValue<qulonglong>(std::numeric_limits<qulonglong>::max())},
        {"float too large", QMetaType::Float, 1e300,
         QVariant::fromValue<float>(std::numeric_limits<float>::max())},
        {"float too small", QMetaType::Float, -1e300,
         QVariant::fromValue<float>(std::numeric_limits<float>::lowest())},
        {"float rounds", QMetaType::Float, 0.1, QVariant::fromValue<float>(0.1f)},
        {"double infinity", QMetaType::Double, inf,
         QVariant::fromValue<double>(1.7976931348623157e308)},
        {"double NaN", QMetaType::Double, nan,
         QVariant::fromValue<double>(-1.7976931348623157e308)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant result = ConvertDouble(c.type, c.value);
        // Checked on its own, because comparing two QVariants can convert between numeric types
        // and would let a value of the wrong type pass.
        EXPECT_EQ(result.userType(), c.type);
        EXPECT_EQ(result, c.expected) << result.toString().toStdString();
    }
}

TEST(DoubleConversion, TypeWithoutConversionGivesInvalidVariantAndOneWarning)
{
    Testing::LogCapture capture;
    for (const int type : {int(QMetaType::Bool), int(QMetaType::QString)}) {
        // Drops the message of the previous type, so that the count of one below refers to this
        // conversion alone.
        capture.clear();
        EXPECT_FALSE(ConvertDouble(type, 1.0).isValid());
        const auto messages = capture.messages();
        // Has to stop the test on a mismatch, since messages[0] is read next.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].level, Shared::Logging::WARNING);
        EXPECT_EQ(messages[0].text, "DoubleConversionFunctionWrapper::defaultConvert() called!");
    }
}
