/*
 * Turns a recorded specification into a configured diagram widget. The loader, made from the same
 * context, answers which ids exist and converts the specification anew for each diagram;
 * createDiagram then applies its parts to a fresh widget and hands that out behind a shared
 * pointer. The remaining methods pass straight through to the loader.
 */
#include "DiagramRepositoryProvider.h"

#include "Widgets/DiagramWidget.h"
#include "utils/SorvindKeys.h"

#include <Shared/Diagrams/Specification/DiagramSpecification.h>
#include <Shared/Diagrams/Specification/ToolsSpecification.h>
#include <Shared/GuiContexts/GuiContexts.h>

#include <qwt_text.h>

DiagramRepositoryProvider::DiagramRepositoryProvider(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : GuiContextVisitor(context), m_loader(std::make_shared<DiagramSpecificationLoader>(context))
{}

DiagramRepositoryProvider::~DiagramRepositoryProvider()
{
    // Gives up this share only: a caller that took the loader through getSpecificationLoader keeps
    // it alive.
    m_loader.reset();
}

Shared::Diagrams::Interfaces::DiagramInterfacePtr
DiagramRepositoryProvider::createDiagram(QWidget *parent, const QString &specificationId,
                                         const QString &instanceId,
                                         const QMap<QString, QString> &variables)
{
    if (!m_loader->isSpecificationAvailable(specificationId))
        return nullptr;
    // Can be null even for an available id, when the recorded source no longer contains that
    // specification.
    const auto specification = m_loader->getSpecification(specificationId, variables);
    if (!specification)
        return nullptr;

    // 1. The widget in a context of its own: the instance path below the modules path.
    const Shared::Diagrams::DiagramBackground background = specification->getBackground();
    // The instance id is the last part of the path, so two diagrams of one specification keep
    // separate contexts as long as their instance ids differ.
    const auto instanceContext = std::make_shared<Shared::GuiContexts::SuffixedGuiContexts>(
        getContext(),
        QMap<Shared::GuiContexts::Type, QStringList>{
            {Shared::GuiContexts::Modules,
             {utils::Keys::Diagrams(), utils::Keys::Instances(), specificationId, instanceId}}});
    // A plain pointer until the return statement wraps it; the early returns all lie before this
    // point, so none of them has a widget to clean up.
    auto *widget =
        new Widgets::DiagramWidget(parent, instanceContext, specification->getTranslations(),
                                   background.shape, background.color);
    // 2. Title font; the text is the widget's.
    QwtText title = widget->getPlot()->title();
    // The title is a copy: font and colour are changed on it and take effect only once it is set
    // on the plot again. Starting from the current title keeps its text.
    title.setFont(specification->getFont().font);
    title.setColor(specification->getFont().color);
    widget->getPlot()->setTitle(title);
    // 3. Axes, margins, series, tool containers, options.
    for (const auto &axis : specification->getAxisSpecifications())
        widget->addAxis(axis);
    if (specification->hasAxisMargins())
        widget->setAxisMargins(specification->getAxisMargins());
    if (specification->hasCanvasMargins())
        widget->setCanvasMargins(specification->getCanvasMargins());
    for (const auto &series : specification->getSeriesSpecifications())
        widget->addSeriesToDiagram(series);
    // The tools are optional; a specification without them yields a diagram without tool
    // containers.
    if (const auto tools = specification->getToolsSpecification()) {
        for (const QString &id : tools->getAvailableToolContainerIds())
            widget->addToolContainer(id, tools->getToolContainerById(id));
    }
    widget->setOptions(specification->getOptions());
    // Releasing the last pointer posts a deferred delete instead of destroying the widget on the
    // spot, so a diagram may be let go from within one of its own event handlers. The cast is
    // needed because deleteLater belongs to QObject, not to the interface.
    return Shared::Diagrams::Interfaces::DiagramInterfacePtr(
        widget, [](Shared::Diagrams::Interfaces::DiagramInterface *diagram) {
            if (auto *object = dynamic_cast<QObject *>(diagram))
                object->deleteLater();
        });
}

bool DiagramRepositoryProvider::isSpecificationAvailable(const QString &specificationId)
{
    return m_loader->isSpecificationAvailable(specificationId);
}

QStringList DiagramRepositoryProvider::getSpecificationIds()
{
    return m_loader->getRecordedIds();
}

Shared::Diagrams::Interfaces::DiagramSpecificationLoaderInterfacePtr
DiagramRepositoryProvider::getSpecificationLoader()
{
    // The same loader that createDiagram uses, so specifications loaded through it can be created
    // at once.
    return m_loader;
}
