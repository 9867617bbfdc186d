#include "Shared/Diagrams/Specification/DiagramSpecification.h"
#include "Shared/Diagrams/Specification/utils/Translations_p.h"

namespace Shared::Diagrams::Specification {

DiagramSpecification::DiagramSpecification() : m_hasAxisMargins(false), m_hasCanvasMargins(false)
{}

DiagramSpecification::DiagramSpecification(
    const QString &identification,
    const QList<std::shared_ptr<const AxisSpecification>> &axisSpecifications,
    const QMargins &axisMargins, bool hasAxisMargins, const QMargins &canvasMargins,
    bool hasCanvasMargins,
    const QList<std::shared_ptr<const SeriesSpecification>> &seriesSpecifications,
    const std::shared_ptr<const ToolsSpecification> &toolsSpecification,
    const QMap<QString, QString> &translations, const DiagramFont &font,
    const DiagramBackground &background, const QMap<QString, QVariant> &options)
    : m_identification(identification)
    , m_axisSpecifications(axisSpecifications)
    , m_axisMargins(axisMargins)
    , m_hasAxisMargins(hasAxisMargins)
    , m_canvasMargins(canvasMargins)
    , m_hasCanvasMargins(hasCanvasMargins)
    , m_seriesSpecifications(seriesSpecifications)
    , m_toolsSpecification(toolsSpecification)
    , m_translations(translations)
    , m_font(font)
    , m_background(background)
    , m_options(options)
{}

DiagramSpecification::DiagramSpecification(const DiagramSpecification &other) = default;
DiagramSpecification &DiagramSpecification::operator=(const DiagramSpecification &other) = default;
DiagramSpecification::~DiagramSpecification() = default;

QString DiagramSpecification::getIdentification() const
{
    return m_identification;
}

QList<std::shared_ptr<const AxisSpecification>> DiagramSpecification::getAxisSpecifications() const
{
    return m_axisSpecifications;
}

QMargins DiagramSpecification::getAxisMargins() const
{
    return m_axisMargins;
}

bool DiagramSpecification::hasAxisMargins() const
{
    return m_hasAxisMargins;
}

QMargins DiagramSpecification::getCanvasMargins() const
{
    return m_canvasMargins;
}

bool DiagramSpecification::hasCanvasMargins() const
{
    return m_hasCanvasMargins;
}

QList<std::shared_ptr<const SeriesSpecification>>
DiagramSpecification::getSeriesSpecifications() const
{
    return m_seriesSpecifications;
}

std::shared_ptr<const ToolsSpecification> DiagramSpecification::getToolsSpecification() const
{
    return m_toolsSpecification;
}

QMap<QString, QString> DiagramSpecification::getTranslations() const
{
    return m_translations;
}

DiagramFont DiagramSpecification::getFont() const
{
    return m_font;
}

DiagramBackground DiagramSpecification::getBackground() const
{
    return m_background;
}

QMap<QString, QVariant> DiagramSpecification::getOptions() const
{
    return m_options;
}

std::shared_ptr<const AxisSpecification>
DiagramSpecification::getAxisSpecificationByAxis(const QwtPlot::Axis &axis) const
{
    for (const auto &specification : m_axisSpecifications)
        if (specification && specification->getAxisIdentification() == axis)
            return specification;
    return nullptr;
}

Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr
DiagramSpecification::getToolSpecificationById(const QString &id) const
{
    if (!m_toolsSpecification)
        return nullptr;
    return m_toolsSpecification->getToolContainerById(id);
}

QVariant DiagramSpecification::getOptionById(const QString &id) const
{
    return m_options.value(id);
}

QString DiagramSpecification::getTitleTranslation(const QString &language) const
{
    return utils::TranslationOrFallback(m_translations, language, m_identification);
}

bool DiagramSpecification::isValid() const
{
    return !m_identification.isEmpty() && !m_axisSpecifications.isEmpty() &&
           !m_seriesSpecifications.isEmpty() && m_toolsSpecification != nullptr;
}

} // namespace Shared::Diagrams::Specification
