#pragma once

#include <CommonDRELM/Export.h>

#include <QString>

namespace CommonDRELM::Hardware {

// One multiplexer a channel may be connected through: its type, inputs, outputs, instance and
// its two I2C addresses.
class TRASTOR_EXPORT MultiplexerType
{
public:
    MultiplexerType();
    MultiplexerType(const QString &identifier, const int &inputs, const int &outputs,
                    const int &uniqueInstanceId);
    MultiplexerType(const QString &identifier, const int &inputs, const int &outputs,
                    const int &uniqueInstanceId, const int &i2cAddress,
                    const int &internalI2cAddress);
    MultiplexerType(const MultiplexerType &other) = default;
    MultiplexerType &operator=(const MultiplexerType &other) = default;
    virtual ~MultiplexerType();

    QString getIdentifier() const;
    int getNumberOfInputs() const;
    int getNumberOfOutputs() const;
    int getUniqueInstanceId() const;
    int getI2cAddress() const;
    int getI2cInternalAddress() const;
    // Refuse an address below 1.
    bool setI2cAddress(const int &address);
    bool setInternalI2cAddress(const int &address);

    // Identifier, at least one input and output, an instance >= 0.
    bool isValidMultiplexerTypeString() const;
    // ... and both addresses set.
    bool isValid() const;

    // "<type>-<inputs>-<outputs>-<instance>"; empty unless isValidMultiplexerTypeString.
    QString getMultiplexerTypeString() const;
    // "multiplexer_type:<type string>#i2c_address:0x..#internal_i2c_address:0x.."; empty unless
    // isValid.
    QString getMultiplexerInformationString() const;

    static MultiplexerType ParseMultiplexerTypeFromSettings(const QString &text);
    static MultiplexerType ParseMultiplexerInformationFromString(const QString &text);

private:
    QString m_identifier;
    int m_inputs;
    int m_outputs;
    int m_uniqueInstanceId;
    int m_i2cAddress;
    int m_internalI2cAddress;
};

} // namespace CommonDRELM::Hardware
