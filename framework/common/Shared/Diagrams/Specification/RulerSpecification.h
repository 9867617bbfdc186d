/*
 * Gives rulers a type of their own on top of LineToolSpecification, without adding a field or a
 * getter. Line style, pen, axes and options are passed on to that base.
 */
#pragma once

#include <Shared/Diagrams/Specification/utils/LineToolSpecification.h>
#include <Shared/Export.h>

namespace Shared::Diagrams::Specification {

// One movable measuring line over the plot.
class QUENBY_EXPORT RulerSpecification : public utils::LineToolSpecification
{
public:
    explicit RulerSpecification(const QString &identification);
    // Takes the same arguments as the marker constructor except for the symbol description.
    RulerSpecification(const QString &identification, const QString &instanceIdentification,
                       const bool &enabled, const QwtPlotMarker::LineStyle &lineStyle,
                       const QPen &pen, const QMap<QString, QString> &translations,
                       const QIcon &icon, const QwtPlot::Axis &xAxis, const QwtPlot::Axis &yAxis,
                       const QMap<QString, QVariant> &options);
    RulerSpecification(const RulerSpecification &other);
    RulerSpecification &operator=(const RulerSpecification &other);
    ~RulerSpecification() override;
};

} // namespace Shared::Diagrams::Specification
