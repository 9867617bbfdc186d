#include "Shared/Diagrams/Specification/RulerSpecification.h"
#include "Shared/Diagrams/Specification/utils/Translations_p.h"

namespace Shared::Diagrams::Specification {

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
    : utils::ToolSpecification(identification, instanceIdentification, enabled)
    , m_lineStyle(lineStyle)
    , m_pen(pen)
    , m_translations(translations)
    , m_icon(icon)
    , m_xAxis(xAxis)
    , m_yAxis(yAxis)
    , m_options(options)
{}

RulerSpecification::RulerSpecification(const RulerSpecification &other) = default;

RulerSpecification &RulerSpecification::operator=(const RulerSpecification &other)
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
    }
    return *this;
}

RulerSpecification::~RulerSpecification() = default;

QwtPlotMarker::LineStyle RulerSpecification::getLineStyle() const
{
    return m_lineStyle;
}

QPen RulerSpecification::getPen() const
{
    return m_pen;
}

QMap<QString, QString> RulerSpecification::getTranslations() const
{
    return m_translations;
}

QString RulerSpecification::getTranslationByLanguage(const QString &language) const
{
    return utils::ToolTranslationByLanguage(m_translations, language);
}

QIcon RulerSpecification::getIcon() const
{
    return m_icon;
}

QwtPlot::Axis RulerSpecification::getXAssignedAxis() const
{
    return m_xAxis;
}

QwtPlot::Axis RulerSpecification::getYAssignedAxis() const
{
    return m_yAxis;
}

QVariant RulerSpecification::getOptionById(const QString &id) const
{
    return m_options.value(id);
}

bool RulerSpecification::isOptionAvailable(const QString &id) const
{
    return m_options.contains(id);
}

} // namespace Shared::Diagrams::Specification
