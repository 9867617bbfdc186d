#include "Shared/Diagrams/Specification/MarkerSpecification.h"
#include "Shared/Diagrams/Specification/utils/Translations_p.h"

#include <Shared/Diagrams/DiagramEnumerations.h>

namespace Shared::Diagrams::Specification {

MarkerSpecification::MarkerSpecification(const QString &identification)
    : MarkerSpecification(identification, QString(), false, QwtPlotMarker::NoLine, QPen(), {},
                          QIcon(), QwtPlot::axisCnt, QwtPlot::axisCnt, {}, QJsonObject())
{}

MarkerSpecification::MarkerSpecification(
    const QString &identification, const QString &instanceIdentification, const bool &enabled,
    const QwtPlotMarker::LineStyle &lineStyle, const QPen &pen,
    const QMap<QString, QString> &translations, const QIcon &icon, const QwtPlot::Axis &xAxis,
    const QwtPlot::Axis &yAxis, const QMap<QString, QVariant> &options, const QJsonObject &symbol)
    : utils::ToolSpecification(identification, instanceIdentification, enabled)
    , m_lineStyle(lineStyle)
    , m_pen(pen)
    , m_translations(translations)
    , m_icon(icon)
    , m_xAxis(xAxis)
    , m_yAxis(yAxis)
    , m_options(options)
    , m_symbol(symbol)
{}

MarkerSpecification::MarkerSpecification(const MarkerSpecification &other) = default;

MarkerSpecification &MarkerSpecification::operator=(const MarkerSpecification &other)
{
    if (this != &other) {
        assignEnabled(other);
        m_lineStyle = other.m_lineStyle;
        m_pen = other.m_pen;
        m_translations = other.m_translations;
        m_icon = other.m_icon;
        m_xAxis = other.m_xAxis;
        m_yAxis = other.m_yAxis;
        m_options = other.m_options;
        m_symbol = other.m_symbol;
    }
    return *this;
}

MarkerSpecification::~MarkerSpecification() = default;

QwtPlotMarker::LineStyle MarkerSpecification::getLineStyle() const
{
    return m_lineStyle;
}

QPen MarkerSpecification::getPen() const
{
    return m_pen;
}

QMap<QString, QString> MarkerSpecification::getTranslations() const
{
    return m_translations;
}

QString MarkerSpecification::getTranslationByLanguage(const QString &language) const
{
    return utils::ToolTranslationByLanguage(m_translations, language);
}

QIcon MarkerSpecification::getIcon() const
{
    return m_icon;
}

QwtPlot::Axis MarkerSpecification::getXAssignedAxis() const
{
    return m_xAxis;
}

QwtPlot::Axis MarkerSpecification::getYAssignedAxis() const
{
    return m_yAxis;
}

QVariant MarkerSpecification::getOptionById(const QString &id) const
{
    return m_options.value(id);
}

bool MarkerSpecification::isOptionAvailable(const QString &id) const
{
    return m_options.contains(id);
}

bool MarkerSpecification::hasSymbol() const
{
    return !m_symbol.isEmpty();
}

QwtSymbol *MarkerSpecification::getSymbol() const
{
    if (m_symbol.isEmpty())
        return nullptr;
    return ConvertJsonToQwtSymbol(m_symbol);
}

} // namespace Shared::Diagrams::Specification
