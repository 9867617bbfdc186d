#include "Shared/Diagrams/Specification/LegendSpecification.h"

namespace Shared::Diagrams::Specification {

LegendSpecification::LegendSpecification()
    : LegendSpecification(QString(), LegendUnknown, QwtLegendData::ReadOnly, false)
{}

LegendSpecification::LegendSpecification(const QString &identification,
                                         const LegendPosition &position,
                                         const QwtLegendData::Mode &mode, const bool &enabled)
    : utils::ToolSpecification(identification, QStringLiteral("legend"), enabled)
    , m_position(position)
    , m_mode(mode)
{}

LegendSpecification::LegendSpecification(const LegendSpecification &other) = default;

LegendSpecification &LegendSpecification::operator=(const LegendSpecification &other)
{
    if (this != &other) {
        assignEnabled(other);
        m_position = other.m_position;
        m_mode = other.m_mode;
    }
    return *this;
}

LegendSpecification::~LegendSpecification() = default;

LegendPosition LegendSpecification::getPosition() const
{
    return m_position;
}

QwtLegendData::Mode LegendSpecification::getLegendDataMode() const
{
    return m_mode;
}

bool LegendSpecification::isValid() const
{
    return utils::ToolSpecification::isValid() && m_position != LegendUnknown;
}

} // namespace Shared::Diagrams::Specification
