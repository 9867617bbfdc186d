#pragma once

#include <QString>

namespace CommonDRELM::I2C {

enum I2CResult : int {
    I2cSuccess = 0,
    I2cOpenError = 1,
    I2cCloseError = 2,
    I2cWriteError = 3,
    I2cReadError = 4,
    I2cDeviceNotInitialized = 5,
    I2cParameterOutOfRange = 6
};

namespace utils {

// Decimal first, then hexadecimal (with or without "0x"); only values above 0 are addresses.
// The address is left as it was when the text holds none.
bool ConvertI2cAddressToInt(const QString &text, int &address);
// "i2c_device_not_initialized" for a text that names no result.
I2CResult ConvertI2cResultFromString(const QString &text);
// "unknown" for a value without name.
QString ConvertI2cResultToString(const I2CResult &result);

} // namespace utils
} // namespace CommonDRELM::I2C
