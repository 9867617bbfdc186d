#pragma once

#include <CommonDRELM/Hardware/Hardware.h>

namespace CommonDRELM::Hardware {

// Where a channel's signal comes from: a source and its index ("HADC-3").
class TRASTOR_EXPORT HardwareDestination
{
public:
    HardwareDestination(const Source &source = NoSource, const int &index = -1);
    HardwareDestination(const HardwareDestination &other) = default;
    HardwareDestination &operator=(const HardwareDestination &other) = default;
    virtual ~HardwareDestination();

    Source getHardwareSource() const;
    int getHardwareSourceIndex() const;
    bool isValid() const;

    // Source name, "-" and index for HADC and LADC with an index >= 0; otherwise empty.
    QString getHardwareDestinationString() const;
    // Two parts separated by "-" (empty parts dropped); anything else gives the default.
    static HardwareDestination ParseHardwareDestinationFromString(const QString &text);

private:
    Source m_source;
    int m_index;
};

} // namespace CommonDRELM::Hardware
