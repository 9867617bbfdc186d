#include "DoubleConversionFunctionWrapper.h"

#include <Shared/Logging/Log.h>

namespace Shared::Conversion {

DoubleConversionFunctionWrapper::DoubleConversionFunctionWrapper()
    : m_function(&DoubleConversionFunctionWrapper::defaultConvert)
{}

DoubleConversionFunctionWrapper::DoubleConversionFunctionWrapper(Function function)
    : m_function(std::move(function))
{}

DoubleConversionFunctionWrapper::DoubleConversionFunctionWrapper(
    const DoubleConversionFunctionWrapper &other) = default;
DoubleConversionFunctionWrapper::DoubleConversionFunctionWrapper(
    DoubleConversionFunctionWrapper &&other) noexcept = default;
DoubleConversionFunctionWrapper &
DoubleConversionFunctionWrapper::operator=(const DoubleConversionFunctionWrapper &other) = default;
DoubleConversionFunctionWrapper &DoubleConversionFunctionWrapper::operator=(
    DoubleConversionFunctionWrapper &&other) noexcept = default;
DoubleConversionFunctionWrapper::~DoubleConversionFunctionWrapper() = default;

QVariant DoubleConversionFunctionWrapper::operator()(const double &value) const
{
    return m_function(value);
}

QVariant DoubleConversionFunctionWrapper::defaultConvert(const double &)
{
    MODULE_LOG().warning() << "DoubleConversionFunctionWrapper::defaultConvert() called!";
    return QVariant();
}

} // namespace Shared::Conversion
