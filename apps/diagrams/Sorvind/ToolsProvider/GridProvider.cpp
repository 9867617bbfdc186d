/*
 * Draws grid lines on the plot, one Grid item per grid specification, and switches them when
 * attributes change. mergeToolContainer() builds and attaches the grids and passes their initial
 * states to initializeComponentAttributes(). After that onEnableStateChange() shows or hides a
 * whole grid, while onPropertyChange() switches its major or minor lines, until
 * subtractToolContainer() detaches and deletes it. These calls meet in m_grids, which is keyed by
 * instance identification and holds QPointers, because the plot can delete an attached grid.
 */
#include "ToolsProvider/GridProvider.h"

#include "Widgets/GridEditWidget.h"

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Logging/Log.h>

#include <QCoreApplication>
#include <QHash>

namespace ToolsProvider {
namespace {

using Shared::Diagrams::GridIdentification;
using Shared::Diagrams::Specification::GridSpecification;

// The line kind an attribute key switches; GridUnknown for any other key.
GridIdentification GridLineKindOfKey(const QString &key)
{
    // The keys are in lower case because the lookup lowers its argument. "Major_Enabled" gives
    // GridMajor, while "enabled" gives GridUnknown, which enableLines() ignores.
    static const QHash<QString, GridIdentification> kinds{
        {QStringLiteral("major_enabled"), Shared::Diagrams::GridMajor},
        {QStringLiteral("minor_enabled"), Shared::Diagrams::GridMinor}};
    return kinds.value(key.toLower(), Shared::Diagrams::GridUnknown);
}

} // namespace

Grid::Grid(const std::shared_ptr<const GridSpecification> &specification)
    : QObject(nullptr), m_specification(specification)
{
    // QwtPlotGrid starts with the major lines of both directions on. Switching all four flags off
    // first means that a grid without a specification draws nothing, and that the calls below
    // bring back lines of one direction only.
    enableX(false);
    enableY(false);
    enableXMin(false);
    enableYMin(false);
    if (!m_specification)
        return;
    enableLines(Shared::Diagrams::GridMinor,
                m_specification->isGridLineEnabled(Shared::Diagrams::GridMinor));
    enableLines(Shared::Diagrams::GridMajor,
                m_specification->isGridLineEnabled(Shared::Diagrams::GridMajor));
    // Only the axis of the grid's own direction is set. The other one keeps Qwt's default, which
    // has no effect since its lines stay off.
    if (m_specification->isAxisIdentificationHorizontalAxis())
        setXAxis(m_specification->getAxisIdentification());
    else
        setYAxis(m_specification->getAxisIdentification());
    setMajorPen(m_specification->getGridLinesPen(Shared::Diagrams::GridMajor));
    setMinorPen(m_specification->getGridLinesPen(Shared::Diagrams::GridMinor));
}

Grid::~Grid() = default;

const std::shared_ptr<const GridSpecification> &Grid::getSpecification() const
{
    return m_specification;
}

void Grid::enableLines(GridIdentification kind, bool enabled)
{
    // In Qwt the x flags control the vertical lines at the ticks of an x axis, so a horizontal
    // axis maps to enableX() and enableXMin(). For a grid on xBottom, GridMinor with true ends in
    // enableXMin(true) and leaves the y flags alone.
    const bool horizontal =
        m_specification && m_specification->isAxisIdentificationHorizontalAxis();
    if (kind == Shared::Diagrams::GridMajor) {
        if (horizontal)
            enableX(enabled);
        else
            enableY(enabled);
    } else if (kind == Shared::Diagrams::GridMinor) {
        if (horizontal)
            enableXMin(enabled);
        else
            enableYMin(enabled);
    }
}

GridProvider::GridProvider(const QString &identification) : ToolProvider(identification)
{}

GridProvider::~GridProvider() = default;

QIcon GridProvider::getIcon()
{
    return QIcon(QStringLiteral(":/Sorvind/Resources/grid_enable_template.png"));
}

bool GridProvider::isValid()
{
    return ToolProvider::isValid() && !m_grids.isEmpty();
}

QString GridProvider::getName()
{
    return QCoreApplication::translate("utils::DiagramComponentAttributesMapper", "Grid");
}

bool GridProvider::hasEditWidgets()
{
    const auto container = getToolContainer();
    // Asks the container and not m_grids, because createEditWidgets() builds its widgets from the
    // same specifications.
    return container && !getTypedToolSpecifications<GridSpecification>(container).isEmpty();
}

QList<QPair<QString, QPointer<QWidget>>> GridProvider::createEditWidgets(QWidget *parent)
{
    QList<QPair<QString, QPointer<QWidget>>> widgets;
    const auto container = getToolContainer();
    if (!container)
        return widgets;
    for (const auto &grid : getTypedToolSpecifications<GridSpecification>(container))
        widgets.append({grid->getInstanceIdentification(),
                        new Widgets::GridEditWidget(getContext(), grid, parent)});
    return widgets;
}

QStringList GridProvider::mergeToolContainer(const ContainerConstPtr &container)
{
    const QPointer<QwtPlot> plot = getPlot();
    if (!plot || !ToolProvider::isValid() || !container) {
        MODULE_LOG().warning() << "GridProvider::mergeToolContainer() could not merge the grid "
                                  "provider instance, because the "
                                  "provided diagram is null or the specification is not valid";
        return {};
    }
    const QStringList taken = takeOverToolContainer(container);
    QStringList result;
    Properties properties;
    EnableStates states;
    // Only specifications among the ids just taken over get a grid. Invalid ones are skipped, so
    // the result can be shorter than taken.
    for (const auto &specification : takenSpecifications<GridSpecification>(container, taken)) {
        if (!specification->isValid())
            continue;
        const QString id = specification->getInstanceIdentification();
        result << id;
        properties.append({{id, QStringLiteral("major_enabled")},
                           specification->isGridLineEnabled(Shared::Diagrams::GridMajor)});
        properties.append({{id, QStringLiteral("minor_enabled")},
                           specification->isGridLineEnabled(Shared::Diagrams::GridMinor)});
        states.append({id, specification->isEnabled()});
        auto *grid = new Grid(specification);
        grid->attach(plot);
        m_grids.insert(id, grid);
    }
    // Called once after the loop, when m_grids already holds every new grid and the change
    // handlers can find them.
    initializeComponentAttributes(getContext(), properties, states);
    return result;
}

QStringList GridProvider::subtractToolContainer(const ContainerConstPtr &container)
{
    QStringList result;
    for (const QString &id : giveUpToolContainer(container)) {
        const QPointer<Grid> grid = m_grids.value(id);
        // The pointer is null for an unknown id and for a grid that was already deleted; such an
        // id is left out of the result.
        if (!grid)
            continue;
        result << id;
        m_grids.remove(id);
        // Detaching comes first, so the plot neither draws nor deletes the grid while it waits for
        // the event loop to destroy it.
        grid->detach();
        grid->setParent(nullptr);
        grid->deleteLater();
    }
    return result;
}

void GridProvider::onEnableStateChange(const QString &toolId, bool value)
{
    const QPointer<Grid> grid = m_grids.value(toolId);
    if (grid)
        grid->setVisible(value);
}

void GridProvider::onPropertyChange(const QStringList &id, const QVariant &value)
{
    if (id.size() != 2)
        return;
    // The first part of the id is an axis name, so the grid is found by comparing axes and not by
    // a lookup in m_grids.
    const QwtPlot::Axis axis = Shared::Diagrams::ConvertStringToAxisIdentification(id.at(0));
    const GridIdentification kind = GridLineKindOfKey(id.at(1));
    for (const QPointer<Grid> &grid : qAsConst(m_grids)) {
        if (!grid || grid->getSpecification()->getAxisIdentification() != axis)
            continue;
        grid->enableLines(kind, value.toBool());
        // The search ends at the first live grid on that axis, which relies on there being one
        // grid per axis.
        return;
    }
}

} // namespace ToolsProvider
