#include "I2c.h"

#include <CommonDRELM/Hardware/NameTable_p.h>

namespace CommonDRELM::I2C::utils {

namespace {

const Hardware::utils::HardwareNameTable<I2CResult> &I2cResultNames()
{
    static const Hardware::utils::HardwareNameTable<I2CResult> table{
        {I2cSuccess, QStringLiteral("i2c_success")},
        {I2cOpenError, QStringLiteral("i2c_open_error")},
        {I2cCloseError, QStringLiteral("i2c_close_error")},
        {I2cWriteError, QStringLiteral("i2c_write_error")},
        {I2cReadError, QStringLiteral("i2c_read_error")},
        {I2cDeviceNotInitialized, QStringLiteral("i2c_device_not_initialized")},
        {I2cParameterOutOfRange, QStringLiteral("i2c_parameter_out_of_range")}};
    return table;
}

} // namespace

bool ConvertI2cAddressToInt(const QString &text, int &address)
{
    bool ok = false;
    int value = text.toInt(&ok, 10);
    if (ok && value > 0) {
        address = value;
        return true;
    }
    value = text.toInt(&ok, 16);
    if (ok && value > 0) {
        address = value;
        return true;
    }
    return false;
}

I2CResult ConvertI2cResultFromString(const QString &text)
{
    return Hardware::utils::HardwareValueOf(I2cResultNames(), text, I2cDeviceNotInitialized);
}

QString ConvertI2cResultToString(const I2CResult &result)
{
    return Hardware::utils::HardwareNameOf(I2cResultNames(), result);
}

} // namespace CommonDRELM::I2C::utils
