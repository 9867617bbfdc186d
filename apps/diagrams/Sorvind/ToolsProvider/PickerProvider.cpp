/*
 * Passes the diagram's requests on to one custom picker per picker tool. mergeToolContainer() has
 * the repository published in the GUI context create a picker by class name, initializes it with
 * the plot and stores it in m_pickers under the tool's instance identification. The other methods
 * look a picker up there or run through all of them. RegisterCustomPickerClasses() fills such a
 * repository with factories and has to run before a merge can create these pickers.
 */
#include "ToolsProvider/PickerProvider.h"

#include "ToolsProvider/utils/Picker/CustomPickers.h"
#include "utils/PublishedRepository.h"

#include <Shared/Diagrams/Interfaces/CustomPickerClassRepositoryInterface.h>
#include <Shared/Diagrams/Specification/PickerSpecification.h>
#include <Shared/Logging/Log.h>

#include <QCoreApplication>

namespace ToolsProvider {

PickerProvider::PickerProvider(const QString &identification) : ToolProvider(identification)
{}

PickerProvider::~PickerProvider() = default;

bool PickerProvider::isValid()
{
    return ToolProvider::isValid() && !m_pickers.isEmpty();
}

QString PickerProvider::getName()
{
    return QCoreApplication::translate("utils::DiagramComponentAttributesMapper", "Picker");
}

bool PickerProvider::queryTool(const int &request, const QVariant &value)
{
    bool allowed = true;
    // queryPicker() stands to the left of && so that every picker receives the request, even after
    // another has refused it. Answers of false and true give false, yet both pickers were asked.
    // Without pickers the request is allowed.
    for (const auto &picker : qAsConst(m_pickers))
        allowed = picker->queryPicker(request, value) && allowed;
    return allowed;
}

bool PickerProvider::hasEditWidgets()
{
    for (const auto &picker : qAsConst(m_pickers)) {
        if (picker->hasEditWidgets())
            return true;
    }
    return false;
}

QList<QPair<QString, QPointer<QWidget>>> PickerProvider::createEditWidgets(QWidget *parent)
{
    QList<QPair<QString, QPointer<QWidget>>> widgets;
    // A QHash has no fixed order, so the order of the tools may vary. Several widgets of one
    // picker share its tool id.
    for (auto it = m_pickers.cbegin(); it != m_pickers.cend(); ++it) {
        for (const QPointer<QWidget> &widget : it.value()->createEditWidgets(parent))
            widgets.append({it.key(), widget});
    }
    return widgets;
}

void PickerProvider::prepareReplot()
{
    for (const auto &picker : qAsConst(m_pickers))
        picker->prepareReplot();
}

QStringList PickerProvider::mergeToolContainer(const ContainerConstPtr &container)
{
    const QPointer<QwtPlot> plot = getPlot();
    if (!plot || !container) {
        MODULE_LOG().warning()
            << "PickerProvider::mergeToolContainer() the provided parameter are not valid";
        return {};
    }
    const QStringList taken = takeOverToolContainer(container);
    QStringList result;
    EnableStates states;
    for (const auto &specification :
         takenSpecifications<Shared::Diagrams::Specification::PickerSpecification>(container,
                                                                                   taken)) {
        // The identification names the picker class, while the instance identification below is
        // the map key, so two tools can use the same class.
        const auto picker = createCustomPicker(getContext(), specification->getIdentification());
        if (!picker)
            continue;
        const QString id = specification->getInstanceIdentification();
        states.append({id, specification->isEnabled()});
        // A picker that fails to initialize is not stored, its id is missing from the result, and
        // the local pointer lets go of it at the end of this pass.
        if (!picker->initializePicker(getContext(), specification, plot))
            continue;
        m_pickers.insert(id, picker);
        result << id;
    }
    initializeComponentAttributes(getContext(), {}, states);
    return result;
}

QStringList PickerProvider::subtractToolContainer(const ContainerConstPtr &container)
{
    const QStringList ids = giveUpToolContainer(container);
    // This drops only the map's reference. A caller still holding a pointer from customPicker()
    // keeps the picker alive.
    for (const QString &id : ids)
        m_pickers.remove(id);
    return ids;
}

void PickerProvider::onEnableStateChange(const QString &toolId, bool value)
{
    // value() gives a null pointer for an unknown id, which is then ignored.
    if (const auto picker = m_pickers.value(toolId))
        picker->setEnabled(value);
}

PickerProvider::CustomPickerPtr PickerProvider::customPicker(const QString &toolId) const
{
    return m_pickers.value(toolId);
}

PickerProvider::CustomPickerPtr
PickerProvider::createCustomPicker(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                   const QString &name) const
{
    Utilities::GuiContextVisitor visitor(context);
    const auto repository = ::utils::GetPublishedRepository<
        Shared::Diagrams::Interfaces::CustomPickerClassRepositoryInterfacePtr>(
        visitor, ::utils::Keys::CustomPickerRepository());
    // Without a published repository the result is null, and mergeToolContainer() skips the tool.
    return repository ? repository->createCustomPickerClass(name) : nullptr;
}

void RegisterCustomPickerClasses(
    Shared::Diagrams::Interfaces::CustomPickerClassRepositoryInterface &repository)
{
    repository.registerCustomPickerClass({QStringLiteral("zoomer")}, [](const QString &name) {
        return std::make_shared<utils::ZoomPicker>(name);
    });
    // Both names share one class. The factory passes the requested name on, so the TrackerPicker
    // knows which of the two it was created for.
    repository.registerCustomPickerClass(
        {QStringLiteral("picker"), QStringLiteral("distance")},
        [](const QString &name) { return std::make_shared<utils::TrackerPicker>(name); });
}

} // namespace ToolsProvider
