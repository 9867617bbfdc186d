#pragma once

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Diagrams/Specification/utils/ToolSpecification.h>
#include <Shared/Export.h>

#include <QList>
#include <QPen>

#include <qwt_plot.h>

namespace Shared::Diagrams::Specification {

// The lines of one grid level.
class QUENBY_EXPORT GridLines
{
public:
    GridLines();
    GridLines(const GridIdentification &identification, const QPen &pen, const bool &enabled);
    GridLines(const GridLines &other);
    GridLines &operator=(const GridLines &other);
    virtual ~GridLines();

    GridIdentification getIdentification() const;
    QPen getGridPen() const;
    bool isEnabled() const;
    // The level is named (major or minor).
    bool isValid() const;

private:
    GridIdentification m_identification;
    QPen m_pen;
    bool m_enabled;
};

class QUENBY_EXPORT MajorGridLines : public GridLines
{
public:
    MajorGridLines(const QPen &pen, const bool &enabled);
};

class QUENBY_EXPORT MinorGridLines : public GridLines
{
public:
    MinorGridLines(const QPen &pen, const bool &enabled);
};

// The grid of one axis; its instance identification is the axis name.
class QUENBY_EXPORT GridSpecification : public utils::ToolSpecification
{
public:
    GridSpecification();
    GridSpecification(const QString &identification, const QwtPlot::Axis &axis,
                      const QList<GridLines> &gridLines, bool enabled);
    GridSpecification(const GridSpecification &other);
    GridSpecification &operator=(const GridSpecification &other);
    ~GridSpecification() override;

    QwtPlot::Axis getAxisIdentification() const;
    QList<GridLines> getGridLines() const;
    // The first level of that identification, or an invalid default.
    GridLines getGridLineForGridIdentification(const GridIdentification &identification) const;
    QPen getGridLinesPen(const GridIdentification &identification) const;
    bool hasGridLines(const GridIdentification &identification) const;
    bool isGridLineEnabled(const GridIdentification &identification) const;
    bool isAxisIdentificationHorizontalAxis() const;
    bool isValid() const override;

private:
    QwtPlot::Axis m_axis;
    QList<GridLines> m_gridLines;
};

} // namespace Shared::Diagrams::Specification
