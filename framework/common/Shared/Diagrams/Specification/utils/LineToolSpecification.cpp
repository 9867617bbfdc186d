/*
 * Holds what tools drawn as marker lines have in common, so that derived classes add only their
 * own settings. Values are stored by the protected constructor and read back through the getters.
 * Derived classes copy them through the copy constructor, or through assignLine() when they
 * assign.
 */
#include "Shared/Diagrams/Specification/utils/LineToolSpecification.h"
#include "Shared/Diagrams/Specification/utils/Translations_p.h"

namespace Shared::Diagrams::Specification::utils {

LineToolSpecification::LineToolSpecification(
    const QString &identification, const QString &instanceIdentification, const bool &enabled,
    const QwtPlotMarker::LineStyle &lineStyle, const QPen &pen,
    const QMap<QString, QString> &translations, const QIcon &icon, const QwtPlot::Axis &xAxis,
    const QwtPlot::Axis &yAxis, const QMap<QString, QVariant> &options)
    : ToolSpecification(identification, instanceIdentification, enabled)
    , m_lineStyle(lineStyle)
    , m_pen(pen)
    , m_translations(translations)
    , m_icon(icon)
    , m_xAxis(xAxis)
    , m_yAxis(yAxis)
    , m_options(options)
{}

LineToolSpecification::LineToolSpecification(const LineToolSpecification &other) = default;

LineToolSpecification::~LineToolSpecification() = default;

// A derived assignment operator calls this and then copies its own fields. From the base class it
// passes on only what assignEnabled() takes over. A field added to this class must be listed here
// too, or assigned objects would keep their old value.
void LineToolSpecification::assignLine(const LineToolSpecification &other)
{
    assignEnabled(other);
    m_lineStyle = other.m_lineStyle;
    m_pen = other.m_pen;
    m_translations = other.m_translations;
    m_icon = other.m_icon;
    m_xAxis = other.m_xAxis;
    m_yAxis = other.m_yAxis;
    m_options = other.m_options;
}

QwtPlotMarker::LineStyle LineToolSpecification::getLineStyle() const
{
    return m_lineStyle;
}

QPen LineToolSpecification::getPen() const
{
    return m_pen;
}

QMap<QString, QString> LineToolSpecification::getTranslations() const
{
    return m_translations;
}

// Uses the same helper as the other tool specifications, so the fallback to "default" is alike for
// all of them.
QString LineToolSpecification::getTranslationByLanguage(const QString &language) const
{
    return ToolTranslationByLanguage(m_translations, language);
}

QIcon LineToolSpecification::getIcon() const
{
    return m_icon;
}

QwtPlot::Axis LineToolSpecification::getXAssignedAxis() const
{
    return m_xAxis;
}

QwtPlot::Axis LineToolSpecification::getYAssignedAxis() const
{
    return m_yAxis;
}

// Gives an invalid QVariant for an unknown id; isOptionAvailable() tells that case from an option
// stored as invalid.
QVariant LineToolSpecification::getOptionById(const QString &id) const
{
    return m_options.value(id);
}

bool LineToolSpecification::isOptionAvailable(const QString &id) const
{
    return m_options.contains(id);
}

} // namespace Shared::Diagrams::Specification::utils
