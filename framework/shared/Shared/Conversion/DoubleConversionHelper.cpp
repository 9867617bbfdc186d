#include "DoubleConversionHelper.h"

#include <cstdint>
#include <limits>

namespace Shared::Conversion {
namespace {

// Clamps to [lower, upper] (NaN gives the lower bound) and converts to T, truncating toward
// zero. A clamped value at a bound gives the bound itself: the upper bounds of the 64-bit
// integers are not exact as doubles.
template<typename T> DoubleConversionFunctionWrapper DoubleConversionHelperEntry(T lower, T upper)
{
    return DoubleConversionFunctionWrapper([lower, upper](const double &value) {
        T result;
        if (value >= double(upper))
            result = upper;
        else if (!(value > double(lower)))
            result = lower;
        else
            result = static_cast<T>(value);
        return QVariant::fromValue<T>(result);
    });
}

template<typename T> DoubleConversionFunctionWrapper DoubleConversionHelperEntry()
{
    return DoubleConversionHelperEntry<T>(std::numeric_limits<T>::lowest(),
                                          std::numeric_limits<T>::max());
}

} // namespace

DoubleConversionHelper::DoubleConversionHelper()
{
    m_conversions.insert(QMetaType::Char, DoubleConversionHelperEntry<char>(-128, 127));
    m_conversions.insert(QMetaType::UChar, DoubleConversionHelperEntry<unsigned char>());
    m_conversions.insert(QMetaType::Short, DoubleConversionHelperEntry<short>());
    m_conversions.insert(QMetaType::UShort, DoubleConversionHelperEntry<unsigned short>());
    m_conversions.insert(QMetaType::Int, DoubleConversionHelperEntry<int>());
    m_conversions.insert(QMetaType::UInt, DoubleConversionHelperEntry<unsigned int>());
    // Long and ULong keep the 32-bit range whatever the width of the platform's long.
    m_conversions.insert(QMetaType::Long,
                         DoubleConversionHelperEntry<long>(std::numeric_limits<int32_t>::min(),
                                                           std::numeric_limits<int32_t>::max()));
    m_conversions.insert(QMetaType::ULong, DoubleConversionHelperEntry<unsigned long>(
                                               0, std::numeric_limits<uint32_t>::max()));
    m_conversions.insert(QMetaType::LongLong, DoubleConversionHelperEntry<qlonglong>());
    m_conversions.insert(QMetaType::ULongLong, DoubleConversionHelperEntry<qulonglong>());
    m_conversions.insert(QMetaType::Float, DoubleConversionHelperEntry<float>());
    m_conversions.insert(QMetaType::Double, DoubleConversionHelperEntry<double>());
}

DoubleConversionHelper::DoubleConversionHelper(const DoubleConversionHelper &other) = default;
DoubleConversionHelper::DoubleConversionHelper(DoubleConversionHelper &&other) noexcept = default;
DoubleConversionHelper &
DoubleConversionHelper::operator=(const DoubleConversionHelper &other) = default;
DoubleConversionHelper &
DoubleConversionHelper::operator=(DoubleConversionHelper &&other) noexcept = default;
DoubleConversionHelper::~DoubleConversionHelper() = default;

QVariant DoubleConversionHelper::operator()(const int &type, const double &value) const
{
    const auto it = m_conversions.constFind(type);
    if (it == m_conversions.constEnd())
        return DoubleConversionFunctionWrapper()(value);
    return it.value()(value);
}

QVariant ConvertDouble(const int &type, const double &value)
{
    static const DoubleConversionHelper helper;
    return helper(type, value);
}

} // namespace Shared::Conversion
