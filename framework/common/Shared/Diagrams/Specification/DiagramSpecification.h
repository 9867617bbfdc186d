#pragma once

#include <Shared/Diagrams/DiagramAppearance.h>
#include <Shared/Diagrams/Specification/AxisSpecification.h>
#include <Shared/Diagrams/Specification/SeriesSpecification.h>
#include <Shared/Diagrams/Specification/ToolsSpecification.h>
#include <Shared/Export.h>

#include <QList>
#include <QMap>
#include <QMargins>
#include <QString>
#include <QVariant>

#include <memory>

namespace Shared::Diagrams::Specification {

// One diagram: its axes, series, tools and looks.
class QUENBY_EXPORT DiagramSpecification
{
public:
    DiagramSpecification();
    DiagramSpecification(
        const QString &identification,
        const QList<std::shared_ptr<const AxisSpecification>> &axisSpecifications,
        const QMargins &axisMargins, bool hasAxisMargins, const QMargins &canvasMargins,
        bool hasCanvasMargins,
        const QList<std::shared_ptr<const SeriesSpecification>> &seriesSpecifications,
        const std::shared_ptr<const ToolsSpecification> &toolsSpecification,
        const QMap<QString, QString> &translations, const DiagramFont &font,
        const DiagramBackground &background, const QMap<QString, QVariant> &options);
    DiagramSpecification(const DiagramSpecification &other);
    DiagramSpecification &operator=(const DiagramSpecification &other);
    virtual ~DiagramSpecification();

    QString getIdentification() const;
    QList<std::shared_ptr<const AxisSpecification>> getAxisSpecifications() const;
    QMargins getAxisMargins() const;
    bool hasAxisMargins() const;
    QMargins getCanvasMargins() const;
    bool hasCanvasMargins() const;
    QList<std::shared_ptr<const SeriesSpecification>> getSeriesSpecifications() const;
    std::shared_ptr<const ToolsSpecification> getToolsSpecification() const;
    QMap<QString, QString> getTranslations() const;
    DiagramFont getFont() const;
    DiagramBackground getBackground() const;
    QMap<QString, QVariant> getOptions() const;

    // The first axis of that identification, or null.
    std::shared_ptr<const AxisSpecification>
    getAxisSpecificationByAxis(const QwtPlot::Axis &axis) const;
    Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr
    getToolSpecificationById(const QString &id) const;
    QVariant getOptionById(const QString &id) const;
    // The language's title, else "default", else the identification.
    QString getTitleTranslation(const QString &language) const;
    // Named, with an axis, a series and a tools specification.
    bool isValid() const;

private:
    QString m_identification;
    QList<std::shared_ptr<const AxisSpecification>> m_axisSpecifications;
    QMargins m_axisMargins;
    bool m_hasAxisMargins;
    QMargins m_canvasMargins;
    bool m_hasCanvasMargins;
    QList<std::shared_ptr<const SeriesSpecification>> m_seriesSpecifications;
    std::shared_ptr<const ToolsSpecification> m_toolsSpecification;
    QMap<QString, QString> m_translations;
    DiagramFont m_font;
    DiagramBackground m_background;
    QMap<QString, QVariant> m_options;
};

using DiagramSpecificationPtr = std::shared_ptr<DiagramSpecification>;
using DiagramSpecificationConstPtr = std::shared_ptr<const DiagramSpecification>;

} // namespace Shared::Diagrams::Specification
