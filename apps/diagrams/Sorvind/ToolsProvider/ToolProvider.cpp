/*
 * Holds what tool providers have in common: an identification, a weak reference to the plot and an
 * own tool container. Initialization finds the plot and passes the context on, and must succeed
 * before a single tool can be taken over. The first container taken over is copied and later ones
 * are merged into that copy, so id and title queries answer for everything held. Uninitializing
 * drops plot and container together, after which the next container is copied afresh.
 */
#include "ToolsProvider/ToolProvider.h"

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>
#include <Shared/Diagrams/Specification/ToolContainerSpecificiation.h>
#include <Shared/Logging/Log.h>

namespace ToolsProvider {

ToolProvider::ToolProvider(const QString &identification)
    : DiagramComponentAttributesMapper(nullptr), m_identification(identification)
{}

ToolProvider::~ToolProvider() = default;

QString ToolProvider::getIdentification() const
{
    return m_identification;
}

QStringList ToolProvider::getToolInstanceIds()
{
    QStringList ids;
    if (m_container) {
        for (const auto &tool : m_container->getToolSpecifications())
            ids << tool->getInstanceIdentification();
    }
    return ids;
}

QIcon ToolProvider::getIcon()
{
    return QIcon(QStringLiteral(":/Sorvind/Resources/toolprovider.png"));
}

bool ToolProvider::isValid()
{
    return !m_identification.isEmpty();
}

// Until a container has been taken over, the provider's own name serves as the title for any id.
QString ToolProvider::getTitleByLanguage(const QString &id, const QString &language)
{
    return m_container ? m_container->getTitleByLanguage(id, language) : getName();
}

bool ToolProvider::queryTool(const int &, const QVariant &)
{
    return true;
}

bool ToolProvider::initializeToolProvider(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, QObject *diagram)
{
    // The plot itself is tried first, then a diagram that can hand one out; a null diagram fails
    // both casts and leads to false below.
    QwtPlot *plot = qobject_cast<QwtPlot *>(diagram);
    if (!plot) {
        if (auto *shown = dynamic_cast<Shared::Diagrams::Interfaces::DiagramInterface *>(diagram))
            plot = shown->getPlot();
    }
    if (m_identification.isEmpty() || !context || !plot)
        return false;
    // Set only after all checks have passed, so a failed call leaves an earlier plot in place.
    m_plot = plot;
    initializeComponentAttributes(context, {}, {});
    return true;
}

bool ToolProvider::uninitializeToolProvider()
{
    // Only the weak reference is cleared; the plot itself is not deleted.
    m_plot.clear();
    m_container.reset();
    return true;
}

void ToolProvider::prepareReplot()
{}

ToolProvider::ContainerConstPtr ToolProvider::getToolContainer() const
{
    return m_container;
}

ToolProvider::ContainerConstPtr ToolProvider::getToolContainer()
{
    return m_container;
}

// Properties map uuids to tool ids: the names are uuids, the values tool ids, and the two lookups
// below go one way each.
QStringList ToolProvider::getPropertyNames()
{
    return getUuids();
}

QString ToolProvider::getPropertyValue(const QString &name)
{
    return getToolIdByUuid(name);
}

QString ToolProvider::getPropertyName(const QString &value)
{
    return getUuidByToolId(value);
}

QPointer<QwtPlot> ToolProvider::getPlot() const
{
    return m_plot;
}

QStringList ToolProvider::initializeToolContainer(const ContainerConstPtr &container)
{
    if (!container)
        return {};
    Shared::Diagrams::Specification::ToolContainerSpecificiation::TranslationDefinitions
        translations;
    Shared::Diagrams::Specification::ToolContainerSpecificiation::Translator translator;
    for (const QString &id : container->getToolIds()) {
        const QMap<QString, QString> definitions = container->getTranslationDefinitionsById(id);
        if (!definitions.isEmpty()) {
            translations.insert(id, definitions);
            continue;
        }
        // Only a tool without definitions is asked for a translator, and the first callable one
        // ends the scan. With definitions on A, a translator on B and definitions on C, the copy
        // gets A's definitions and B's translator.
        translator = container->getTranslatorById(id);
        if (translator)
            break;
    }
    // A new container object is built, so later merges and subtractions change this copy and not
    // the caller's container.
    m_container = std::make_shared<Shared::Diagrams::Specification::ToolContainerSpecificiation>(
        container->getToolSpecifications(), translations, translator);
    return m_container->getToolIds();
}

QStringList ToolProvider::takeOverToolContainer(const ContainerConstPtr &container)
{
    return m_container ? m_container->mergeToolContainer(container)
                       : initializeToolContainer(container);
}

bool ToolProvider::takeOverSingleTool(const ContainerConstPtr &container,
                                      const char *invalidWarning, const char *secondToolWarning,
                                      QStringList &taken)
{
    if (!m_plot || !container || container->getToolSpecifications().size() != 1) {
        MODULE_LOG().warning() << invalidWarning;
        return false;
    }
    // A held container that has been emptied by subtraction does not count, so a tool can be
    // replaced after it was given up.
    if (m_container && !m_container->getToolSpecifications().isEmpty()) {
        MODULE_LOG().warning() << secondToolWarning;
        return false;
    }
    taken = takeOverToolContainer(container);
    return true;
}

QStringList ToolProvider::giveUpToolContainer(const ContainerConstPtr &container)
{
    if (!container || !m_container)
        return {};
    return m_container->subtractToolContainer(container);
}

} // namespace ToolsProvider
