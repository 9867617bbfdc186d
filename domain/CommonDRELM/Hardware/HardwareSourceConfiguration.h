#pragma once

#include <CommonDRELM/Export.h>

#include <QString>

namespace CommonDRELM::Hardware {

// The multiplexer input and output a channel uses ("<IN>-<OUT>").
class TRASTOR_EXPORT HardwareSourceConfiguration
{
public:
    HardwareSourceConfiguration(const int &input = -1, const int &output = -1);
    HardwareSourceConfiguration(const HardwareSourceConfiguration &other) = default;
    HardwareSourceConfiguration &operator=(const HardwareSourceConfiguration &other) = default;
    virtual ~HardwareSourceConfiguration();

    int getHardwareInput() const;
    int getHardwareOutput() const;
    bool isValid() const;

    // Input and output joined by "-", whatever their values.
    QString getSourceConfigurationString() const;
    // Two numbers separated by "-" (empty parts dropped); otherwise -1, -1 and a warning.
    static HardwareSourceConfiguration
    ParseHardwareSourceConfigurationFromString(const QString &text);

private:
    int m_input;
    int m_output;
};

} // namespace CommonDRELM::Hardware
