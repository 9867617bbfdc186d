/*
 * Describes a ruler using nothing but the state of LineToolSpecification. Both constructors end in
 * the base constructor, and assignment hands the work to assignLine(), so new shared line settings
 * belong in the base class.
 */
#include "Shared/Diagrams/Specification/RulerSpecification.h"

namespace Shared::Diagrams::Specification {

// Starts disabled, with no line style and with axisCnt for both axes, meaning that no real axis is
// chosen yet.
RulerSpecification::RulerSpecification(const QString &identification)
    : RulerSpecification(identification, QString(), false, QwtPlotMarker::NoLine, QPen(), {},
                         QIcon(), QwtPlot::axisCnt, QwtPlot::axisCnt, {})
{}

RulerSpecification::RulerSpecification(const QString &identification,
                                       const QString &instanceIdentification, const bool &enabled,
                                       const QwtPlotMarker::LineStyle &lineStyle, const QPen &pen,
                                       const QMap<QString, QString> &translations,
                                       const QIcon &icon, const QwtPlot::Axis &xAxis,
                                       const QwtPlot::Axis &yAxis,
                                       const QMap<QString, QVariant> &options)
    : utils::LineToolSpecification(identification, instanceIdentification, enabled, lineStyle, pen,
                                   translations, icon, xAxis, yAxis, options)
{}

RulerSpecification::RulerSpecification(const RulerSpecification &other) = default;

// There are no fields of its own to copy after assignLine(); a field added to this class would
// need a line here.
RulerSpecification &RulerSpecification::operator=(const RulerSpecification &other)
{
    if (this != &other)
        assignLine(other);
    return *this;
}

RulerSpecification::~RulerSpecification() = default;

} // namespace Shared::Diagrams::Specification
