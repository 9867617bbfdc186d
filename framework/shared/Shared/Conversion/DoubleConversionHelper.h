#pragma once

#include <Shared/Conversion/DoubleConversionFunctionWrapper.h>
#include <Shared/Export.h>

#include <QMap>
#include <QVariant>

namespace Shared::Conversion {

// A table from Qt meta-type id to the conversion of a double into that numeric type,
// saturating at the type's limits.
class QUENBY_EXPORT DoubleConversionHelper
{
public:
    DoubleConversionHelper();
    DoubleConversionHelper(const DoubleConversionHelper &other);
    DoubleConversionHelper(DoubleConversionHelper &&other) noexcept;
    DoubleConversionHelper &operator=(const DoubleConversionHelper &other);
    DoubleConversionHelper &operator=(DoubleConversionHelper &&other) noexcept;
    ~DoubleConversionHelper();

    // The conversion for the type, or the default conversion (invalid result) without one.
    QVariant operator()(const int &type, const double &value) const;

private:
    QMap<int, DoubleConversionFunctionWrapper> m_conversions;
};

// Converts with one process-wide helper; an invalid QVariant for a type without conversion.
QUENBY_EXPORT QVariant ConvertDouble(const int &type, const double &value);

} // namespace Shared::Conversion
