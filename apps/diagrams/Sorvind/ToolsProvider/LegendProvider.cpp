/*
 * Shows at most one legend on the plot and keeps its specification in m_legend.
 * mergeToolContainer() stores the specification and inserts a QwtLegend; later
 * onEnableStateChange() forwards to onPropertyChange(), which inserts a fresh widget or removes
 * the current one. No widget pointer is kept, so each switch goes through QwtPlot::insertLegend().
 * A LegendExtern legend can be edited but is not put on the plot.
 */
#include "ToolsProvider/LegendProvider.h"

#include "Widgets/LegendEditWidget.h"

#include <Shared/Logging/Log.h>

#include <QCoreApplication>

#include <qwt_legend.h>

namespace ToolsProvider {

LegendProvider::LegendProvider(const QString &identification) : ToolProvider(identification)
{}

LegendProvider::~LegendProvider() = default;

QIcon LegendProvider::getIcon()
{
    return QIcon(QStringLiteral(":/Sorvind/Resources/legendprovider.png"));
}

bool LegendProvider::isValid()
{
    return ToolProvider::isValid() && m_legend && m_legend->isValid() && getPlot();
}

QString LegendProvider::getName()
{
    return QCoreApplication::translate("utils::DiagramComponentAttributesMapper", "Legend");
}

bool LegendProvider::hasEditWidgets()
{
    return true;
}

QList<QPair<QString, QPointer<QWidget>>> LegendProvider::createEditWidgets(QWidget *parent)
{
    if (!m_legend)
        return {};
    return {{m_legend->getInstanceIdentification(),
             new Widgets::LegendEditWidget(getContext(), m_legend, parent)}};
}

QStringList LegendProvider::mergeToolContainer(const ContainerConstPtr &container)
{
    QStringList result;
    if (!takeOverSingleTool(
            container, "LegendProvider::mergeToolContainer() the provided container is not valid",
            "LegendProvider::mergeToolContainer() there already exist an legend. "
            "Only one legend is allowed!",
            result))
        return {};
    const QPointer<QwtPlot> plot = getPlot();
    m_legend =
        std::dynamic_pointer_cast<const Shared::Diagrams::Specification::LegendSpecification>(
            container->getToolSpecifications().constFirst());
    // isValid() reads m_legend, so the assignment has to come before this check. The pointer is
    // null when the first specification is of another type.
    if (!isValid() || !m_legend) {
        MODULE_LOG().warning() << "LegendProvider::mergeToolContainer() could not merge the legend "
                                  "provider. The given diagram is "
                                  "null or the legend specification is not valid";
        return {};
    }
    if (m_legend->getPosition() != Shared::Diagrams::LegendExtern)
        insertLegend(plot);
    initializeComponentAttributes(getContext(), {},
                                  {{m_legend->getInstanceIdentification(), m_legend->isEnabled()}});
    return result;
}

QStringList LegendProvider::subtractToolContainer(const ContainerConstPtr &container)
{
    const QPointer<QwtPlot> plot = getPlot();
    if (!container || !getToolContainer() || !plot)
        return {};
    const QStringList removed = giveUpToolContainer(container);
    if (!removed.isEmpty()) {
        m_legend.reset();
        // Inserting null makes Qwt remove the current legend. This happens only if the container
        // really gave up a tool, so an unrelated container leaves the legend in place.
        plot->insertLegend(nullptr, QwtPlot::RightLegend, -1.0);
    }
    return removed;
}

void LegendProvider::onEnableStateChange(const QString &toolId, bool value)
{
    if (m_legend && toolId == m_legend->getInstanceIdentification())
        onPropertyChange({toolId}, QVariant(value));
}

void LegendProvider::onPropertyChange(const QStringList &id, const QVariant &value)
{
    const QPointer<QwtPlot> plot = getPlot();
    if (!m_legend || !plot || id.size() != 1 ||
        id.constFirst() != m_legend->getInstanceIdentification() ||
        m_legend->getPosition() == Shared::Diagrams::LegendExtern)
        return;
    if (value.toBool())
        insertLegend(plot);
    else
        plot->insertLegend(nullptr, QwtPlot::RightLegend, -1.0);
}

void LegendProvider::insertLegend(QwtPlot *plot) const
{
    // A new widget is needed each time, because Qwt deletes the previous legend on replacement or
    // removal. The item mode is set before the insertion, since inserting already creates the
    // entries. The cast relies on position values that match Qwt's; both callers filter out
    // LegendExtern. The ratio -1.0 selects Qwt's default size limit.
    auto *legend = new QwtLegend();
    legend->setDefaultItemMode(m_legend->getLegendDataMode());
    plot->insertLegend(legend, static_cast<QwtPlot::LegendPosition>(m_legend->getPosition()), -1.0);
}

} // namespace ToolsProvider
