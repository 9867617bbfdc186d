/*
 * Turns an accepted tool container into one held specification, on which the provider's validity
 * rests. mergeToolContainer() stores it and seeds its attributes, createEditWidgets() builds a
 * widget around the current plot and context, and subtractToolContainer() drops the specification
 * so that isValid() turns false again. The icon, the name and the answer of hasEditWidgets() don't
 * depend on the specification.
 */
#include "ToolsProvider/PlotScreenShotProvider.h"

#include "Widgets/PlotScreenShotWidget.h"

#include <Shared/Logging/Log.h>

#include <QCoreApplication>

namespace ToolsProvider {

PlotScreenShotProvider::PlotScreenShotProvider(const QString &identification)
    : ToolProvider(identification)
{}

PlotScreenShotProvider::~PlotScreenShotProvider() = default;

QIcon PlotScreenShotProvider::getIcon()
{
    return QIcon(QStringLiteral(":/Sorvind/Resources/screen_shot.png"));
}

bool PlotScreenShotProvider::isValid()
{
    // The plot is asked for anew on each call, so validity can end without a merge or subtract.
    // The null check has to stay ahead of m_specification->isValid().
    return ToolProvider::isValid() && m_specification && m_specification->isValid() && getPlot();
}

QString PlotScreenShotProvider::getName()
{
    return QCoreApplication::translate("utils::DiagramComponentAttributesMapper", "Screenshot");
}

bool PlotScreenShotProvider::hasEditWidgets()
{
    return true;
}

QList<QPair<QString, QPointer<QWidget>>> PlotScreenShotProvider::createEditWidgets(QWidget *parent)
{
    return {{getIdentification(), new Widgets::PlotScreenShotWidget(
                                      getIdentification(), getContext(), getPlot(), parent)}};
}

QStringList PlotScreenShotProvider::mergeToolContainer(const ContainerConstPtr &container)
{
    QStringList added;
    if (!takeOverSingleTool(
            container,
            "PlotScreenShotProvider::mergeToolContainer() the provided container is not valid",
            "PlotScreenShotProvider::mergeToolContainer() there already exist an plot screen shot "
            "tool. Only one plot screen shot tool is allowed!",
            added))
        return {};
    // The cast yields null when the container's first specification is of another type; isValid()
    // below then fails and no attributes are set up.
    m_specification = std::dynamic_pointer_cast<
        const Shared::Diagrams::Specification::PlotScreenShotSpecification>(
        container->getToolSpecifications().constFirst());
    if (!isValid()) {
        MODULE_LOG().warning() << "PlotScreenShotProvider::initialize() could not initialize the "
                                  "plot screen shot provider.The given diagram is null or the plot "
                                  "screen shot specification is not valid";
        return {};
    }
    const QString tool = m_specification->getInstanceIdentification();
    initializeComponentAttributes(getContext(),
                                  {{{tool, QStringLiteral("include_axis_enabled")},
                                    QVariant(m_specification->includeAxis())}},
                                  {{tool, m_specification->isEnabled()}});
    return added;
}

QStringList PlotScreenShotProvider::subtractToolContainer(const ContainerConstPtr &container)
{
    const QStringList removed = giveUpToolContainer(container);
    // An empty list means that nothing was given up for this container, so the held specification
    // has to stay.
    if (!removed.isEmpty())
        m_specification.reset();
    return removed;
}

void PlotScreenShotProvider::onEnableStateChange(const QString &, bool)
{}

} // namespace ToolsProvider
