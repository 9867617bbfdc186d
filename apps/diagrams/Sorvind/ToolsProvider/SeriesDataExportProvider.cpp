/*
 * Collects the plot's curves that fit the patterns of one export specification and offers a widget
 * for each. The matching happens once, in mergeToolContainer(), so a curve added to the plot later
 * isn't picked up. createEditWidgets() works on that stored list but checks it against the plot's
 * current items, and subtractToolContainer() empties the list together with the specification.
 */
#include "ToolsProvider/SeriesDataExportProvider.h"

#include "Widgets/SeriesDataExportWidget.h"

#include <Shared/Logging/Log.h>

#include <QCoreApplication>
#include <QRegExp>

#include <qwt_plot_curve.h>

namespace ToolsProvider {

SeriesDataExportProvider::SeriesDataExportProvider(const QString &identification)
    : ToolProvider(identification)
{}

SeriesDataExportProvider::~SeriesDataExportProvider() = default;

QIcon SeriesDataExportProvider::getIcon()
{
    return QIcon(QStringLiteral(":/Sorvind/Resources/seriesdataexportprovider.png"));
}

bool SeriesDataExportProvider::isValid()
{
    return ToolProvider::isValid() && m_specification && m_specification->isValid() && getPlot();
}

QString SeriesDataExportProvider::getName()
{
    return QCoreApplication::translate("utils::DiagramComponentAttributesMapper", "Export");
}

bool SeriesDataExportProvider::hasEditWidgets()
{
    // Answers from the curves matched at merge time, so it can be true while createEditWidgets()
    // returns an empty list because those curves have left the plot.
    return !m_curves.isEmpty();
}

QList<QPair<QString, QPointer<QWidget>>>
SeriesDataExportProvider::createEditWidgets(QWidget *parent)
{
    QList<QPair<QString, QPointer<QWidget>>> widgets;
    const QPointer<QwtPlot> plot = getPlot();
    if (!plot || !m_specification)
        return widgets;
    const QwtPlotItemList items = plot->itemList();
    for (QwtPlotCurve *curve : qAsConst(m_curves)) {
        // The stored pointers are not owned, so each is looked up among the current items before
        // the curve is handed to a widget. The widgets of several curves all carry the same key,
        // the specification's identification.
        if (items.contains(curve))
            widgets.append({m_specification->getIdentification(),
                            new Widgets::SeriesDataExportWidget(getContext(), curve, parent)});
    }
    return widgets;
}

QStringList SeriesDataExportProvider::mergeToolContainer(const ContainerConstPtr &container)
{
    QStringList added;
    if (!takeOverSingleTool(
            container,
            "SeriesDataExportProvider::mergeToolContainer() the provided container is not valid",
            "SeriesDataExportProvider::mergeToolContainer() there already exist an series data "
            "export tool. Only one tool is allowed!",
            added))
        return {};
    const QPointer<QwtPlot> plot = getPlot();
    m_specification = std::dynamic_pointer_cast<
        const Shared::Diagrams::Specification::SeriesDataExportSpecification>(
        container->getToolSpecifications().constFirst());
    // Also covers a first specification of another type, for which the cast gives null, and a
    // missing plot, which the loop below uses without a check of its own.
    if (!isValid()) {
        MODULE_LOG().warning()
            << "SeriesDataExportProvider::mergeToolContainer() could not merge the export provider."
               "The given diagram is null or the export specification is not valid";
        return {};
    }
    for (const QString &pattern : m_specification->getSeries()) {
        // A pattern "temp*" takes "temp_1" but neither "Temp_1" nor "my_temp_1", because case
        // counts and the whole title has to match.
        const QRegExp expression(pattern, Qt::CaseSensitive, QRegExp::Wildcard);
        for (QwtPlotItem *item : plot->itemList()) {
            // The item list also holds grids, markers and other items, for which the cast gives
            // null.
            auto *curve = dynamic_cast<QwtPlotCurve *>(item);
            if (curve && expression.exactMatch(curve->title().text()))
                m_curves << curve;
        }
    }
    initializeComponentAttributes(
        getContext(), {},
        {{m_specification->getInstanceIdentification(), m_specification->isEnabled()}});
    return added;
}

QStringList SeriesDataExportProvider::subtractToolContainer(const ContainerConstPtr &container)
{
    const QStringList removed = giveUpToolContainer(container);
    // The curves go together with the specification they were matched for; otherwise
    // hasEditWidgets() would stay true and a later merge would append to the old list.
    if (!removed.isEmpty()) {
        m_curves.clear();
        m_specification.reset();
    }
    return removed;
}

void SeriesDataExportProvider::onEnableStateChange(const QString &, bool)
{}

} // namespace ToolsProvider
