/*
 * Holds a legend's position and item mode on top of the identifications and enabled state that
 * ToolSpecification manages. Both values come in through a constructor or an assignment and are
 * read back through const getters; the class declares no setters.
 */
#pragma once

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Diagrams/Specification/utils/ToolSpecification.h>
#include <Shared/Export.h>

#include <qwt_legend_data.h>

namespace Shared::Diagrams::Specification {

// The legend of a diagram; its instance identification is always "legend".
class QUENBY_EXPORT LegendSpecification : public utils::ToolSpecification
{
public:
    LegendSpecification();
    // Has no parameter for an instance identification, because that text is fixed for legends.
    LegendSpecification(const QString &identification, const LegendPosition &position,
                        const QwtLegendData::Mode &mode, const bool &enabled);
    LegendSpecification(const LegendSpecification &other);
    LegendSpecification &operator=(const LegendSpecification &other);
    ~LegendSpecification() override;

    LegendPosition getPosition() const;
    QwtLegendData::Mode getLegendDataMode() const;
    bool isValid() const override;

private:
    LegendPosition m_position;
    QwtLegendData::Mode m_mode;
};

} // namespace Shared::Diagrams::Specification
