#include "HardwareSourceConfiguration.h"

#include <Shared/Logging/Log.h>

#include <QStringList>

namespace CommonDRELM::Hardware {

HardwareSourceConfiguration::HardwareSourceConfiguration(const int &input, const int &output)
    : m_input(input), m_output(output)
{}

HardwareSourceConfiguration::~HardwareSourceConfiguration() = default;

int HardwareSourceConfiguration::getHardwareInput() const
{
    return m_input;
}

int HardwareSourceConfiguration::getHardwareOutput() const
{
    return m_output;
}

bool HardwareSourceConfiguration::isValid() const
{
    return m_input >= 0 && m_output >= 0;
}

QString HardwareSourceConfiguration::getSourceConfigurationString() const
{
    return QString::number(m_input) + QLatin1Char('-') + QString::number(m_output);
}

HardwareSourceConfiguration
HardwareSourceConfiguration::ParseHardwareSourceConfigurationFromString(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    if (parts.size() != 2) {
        MODULE_LOG().warning()
            << "HardwareSourceConfiguration::ParseHardwareSourceConfigurationFromString() "
               "provided string ('"
            << text << "') is not a valid source configuration string. Expected format is: "
            << "'<IN>-<OUT>'";
        return HardwareSourceConfiguration();
    }
    bool inputOk = false;
    bool outputOk = false;
    const int input = parts.at(0).toInt(&inputOk);
    const int output = parts.at(1).toInt(&outputOk);
    return HardwareSourceConfiguration(inputOk ? input : -1, outputOk ? output : -1);
}

} // namespace CommonDRELM::Hardware
