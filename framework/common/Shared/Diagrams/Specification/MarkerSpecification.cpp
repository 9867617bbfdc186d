/*
 * Describes a plot marker. The line part lives in LineToolSpecification, while this class adds a
 * JSON description of the symbol. The JSON is stored as given and is converted to a QwtSymbol only
 * when getSymbol() is called.
 */
#include "Shared/Diagrams/Specification/MarkerSpecification.h"

#include <Shared/Diagrams/DiagramEnumerations.h>

namespace Shared::Diagrams::Specification {

// axisCnt is Qwt's number of axes and not an axis itself, so both axes start out as not chosen.
MarkerSpecification::MarkerSpecification(const QString &identification)
    : MarkerSpecification(identification, QString(), false, QwtPlotMarker::NoLine, QPen(), {},
                          QIcon(), QwtPlot::axisCnt, QwtPlot::axisCnt, {}, QJsonObject())
{}

MarkerSpecification::MarkerSpecification(
    const QString &identification, const QString &instanceIdentification, const bool &enabled,
    const QwtPlotMarker::LineStyle &lineStyle, const QPen &pen,
    const QMap<QString, QString> &translations, const QIcon &icon, const QwtPlot::Axis &xAxis,
    const QwtPlot::Axis &yAxis, const QMap<QString, QVariant> &options, const QJsonObject &symbol)
    : utils::LineToolSpecification(identification, instanceIdentification, enabled, lineStyle, pen,
                                   translations, icon, xAxis, yAxis, options)
    , m_symbol(symbol)
{}

MarkerSpecification::MarkerSpecification(const MarkerSpecification &other) = default;

MarkerSpecification &MarkerSpecification::operator=(const MarkerSpecification &other)
{
    if (this != &other) {
        // assignLine() is handed the base part; m_symbol belongs to this class and needs its own
        // line.
        assignLine(other);
        m_symbol = other.m_symbol;
    }
    return *this;
}

MarkerSpecification::~MarkerSpecification() = default;

bool MarkerSpecification::hasSymbol() const
{
    return !m_symbol.isEmpty();
}

QwtSymbol *MarkerSpecification::getSymbol() const
{
    // An empty object never reaches the converter, so null is returned exactly when hasSymbol() is
    // false.
    if (m_symbol.isEmpty())
        return nullptr;
    return ConvertJsonToQwtSymbol(m_symbol);
}

} // namespace Shared::Diagrams::Specification
