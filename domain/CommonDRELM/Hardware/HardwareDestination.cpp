#include "HardwareDestination.h"

namespace CommonDRELM::Hardware {

HardwareDestination::HardwareDestination(const Source &source, const int &index)
    : m_source(source), m_index(index)
{}

HardwareDestination::~HardwareDestination() = default;

Source HardwareDestination::getHardwareSource() const
{
    return m_source;
}

int HardwareDestination::getHardwareSourceIndex() const
{
    return m_index;
}

bool HardwareDestination::isValid() const
{
    return m_source != NoSource && m_index >= 0;
}

QString HardwareDestination::getHardwareDestinationString() const
{
    if ((m_source != HadcSource && m_source != LadcSource) || m_index < 0)
        return QString();
    return utils::SourceTypeToString(m_source) + QLatin1Char('-') + QString::number(m_index);
}

HardwareDestination HardwareDestination::ParseHardwareDestinationFromString(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return HardwareDestination();
    bool ok = false;
    const int index = parts.at(1).toInt(&ok);
    return HardwareDestination(utils::SourceTypeFromString(parts.at(0)), ok ? index : -1);
}

} // namespace CommonDRELM::Hardware
