#include "MultiplexerType.h"

#include <CommonDRELM/Hardware/I2c.h>

#include <QMap>
#include <QStringList>

namespace CommonDRELM::Hardware {

namespace {

QString MultiplexerAddressText(const int &address)
{
    return QStringLiteral("0x%1").arg(address, 2, 16, QLatin1Char('0'));
}

} // namespace

MultiplexerType::MultiplexerType() : MultiplexerType(QString(), 0, 0, -1)
{}

MultiplexerType::MultiplexerType(const QString &identifier, const int &inputs, const int &outputs,
                                 const int &uniqueInstanceId)
    : MultiplexerType(identifier, inputs, outputs, uniqueInstanceId, 0, 0)
{}

MultiplexerType::MultiplexerType(const QString &identifier, const int &inputs, const int &outputs,
                                 const int &uniqueInstanceId, const int &i2cAddress,
                                 const int &internalI2cAddress)
    : m_identifier(identifier)
    , m_inputs(inputs)
    , m_outputs(outputs)
    , m_uniqueInstanceId(uniqueInstanceId)
    , m_i2cAddress(i2cAddress)
    , m_internalI2cAddress(internalI2cAddress)
{}

MultiplexerType::~MultiplexerType() = default;

QString MultiplexerType::getIdentifier() const
{
    return m_identifier;
}

int MultiplexerType::getNumberOfInputs() const
{
    return m_inputs;
}

int MultiplexerType::getNumberOfOutputs() const
{
    return m_outputs;
}

int MultiplexerType::getUniqueInstanceId() const
{
    return m_uniqueInstanceId;
}

int MultiplexerType::getI2cAddress() const
{
    return m_i2cAddress;
}

int MultiplexerType::getI2cInternalAddress() const
{
    return m_internalI2cAddress;
}

bool MultiplexerType::setI2cAddress(const int &address)
{
    if (address < 1)
        return false;
    m_i2cAddress = address;
    return true;
}

bool MultiplexerType::setInternalI2cAddress(const int &address)
{
    if (address < 1)
        return false;
    m_internalI2cAddress = address;
    return true;
}

bool MultiplexerType::isValidMultiplexerTypeString() const
{
    return !m_identifier.isEmpty() && m_inputs >= 1 && m_outputs >= 1 && m_uniqueInstanceId >= 0;
}

bool MultiplexerType::isValid() const
{
    return isValidMultiplexerTypeString() && m_i2cAddress >= 1 && m_internalI2cAddress >= 1;
}

QString MultiplexerType::getMultiplexerTypeString() const
{
    if (!isValidMultiplexerTypeString())
        return QString();
    return QStringList{m_identifier, QString::number(m_inputs), QString::number(m_outputs),
                       QString::number(m_uniqueInstanceId)}
        .join(QLatin1Char('-'));
}

QString MultiplexerType::getMultiplexerInformationString() const
{
    if (!isValid())
        return QString();
    return QStringList{QStringLiteral("multiplexer_type:") + getMultiplexerTypeString(),
                       QStringLiteral("i2c_address:") + MultiplexerAddressText(m_i2cAddress),
                       QStringLiteral("internal_i2c_address:") +
                           MultiplexerAddressText(m_internalI2cAddress)}
        .join(QLatin1Char('#'));
}

MultiplexerType MultiplexerType::ParseMultiplexerTypeFromSettings(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return MultiplexerType();
    return MultiplexerType(parts.at(0), parts.at(1).toInt(), parts.at(2).toInt(),
                           parts.at(3).toInt());
}

MultiplexerType MultiplexerType::ParseMultiplexerInformationFromString(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return MultiplexerType();
    QMap<QString, QString> items;
    for (const QString &part : parts) {
        const QStringList pair = part.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (pair.size() == 2)
            items.insert(pair.at(0), pair.at(1));
    }
    MultiplexerType multiplexer =
        ParseMultiplexerTypeFromSettings(items.value(QStringLiteral("multiplexer_type")));
    int address = 0;
    int internalAddress = 0;
    if (I2C::utils::ConvertI2cAddressToInt(items.value(QStringLiteral("i2c_address")), address) &&
        I2C::utils::ConvertI2cAddressToInt(items.value(QStringLiteral("internal_i2c_address")),
                                           internalAddress)) {
        multiplexer.m_i2cAddress = address;
        multiplexer.m_internalI2cAddress = internalAddress;
    }
    return multiplexer;
}

} // namespace CommonDRELM::Hardware
