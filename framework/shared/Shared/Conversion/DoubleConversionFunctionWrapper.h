#pragma once

#include <Shared/Export.h>

#include <QVariant>

#include <functional>

namespace Shared::Conversion {

// One conversion of a double into a QVariant of a fixed meta type. A default-constructed
// wrapper logs a warning and gives an invalid QVariant.
class QUENBY_EXPORT DoubleConversionFunctionWrapper
{
public:
    using Function = std::function<QVariant(const double &)>;

    DoubleConversionFunctionWrapper();
    DoubleConversionFunctionWrapper(Function function);
    DoubleConversionFunctionWrapper(const DoubleConversionFunctionWrapper &other);
    DoubleConversionFunctionWrapper(DoubleConversionFunctionWrapper &&other) noexcept;
    DoubleConversionFunctionWrapper &operator=(const DoubleConversionFunctionWrapper &other);
    DoubleConversionFunctionWrapper &operator=(DoubleConversionFunctionWrapper &&other) noexcept;
    ~DoubleConversionFunctionWrapper();

    QVariant operator()(const double &value) const;

private:
    static QVariant defaultConvert(const double &value);

    Function m_function;
};

} // namespace Shared::Conversion
