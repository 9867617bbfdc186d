/*
 * Builds the option texts, instance names and configuration paths of the PD channel diagrams, and
 * creates the diagrams from a published repository. The names build on one another: option texts
 * give the channel entry name, a container suffix turns it into the instance name, and that name
 * becomes an element of the instance path. A write reaches a diagram only if its path repeats the
 * specification and instance name used at creation. The functions keep nothing between calls;
 * lasting state is in the application configuration.
 */
#include "PDDiagramSupport.h"

#include "LayoutElementSupport.h"

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <CommonDRELM/Hardware/Hardware.h>

#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>
#include <Shared/GuiContexts/GuiContexts.h>

#include <QJsonObject>
#include <QLayout>
#include <QWidget>

namespace CommonDRELM::LayoutElements::DiagramSupport {

// The option has to be a JSON string: a channel_index given as "3" is read, whereas the number 3
// yields an empty text.
QString OptionText(const Shared::Layout::Orientation &orientation, const QString &name)
{
    return orientation.instanceElement.getOptions().value(name).toString();
}

QString ChannelEntryName(const Shared::Layout::Orientation &orientation)
{
    return GetDataEntryNameForDeviceChannel(
        OptionText(orientation, QStringLiteral("device_identification")),
        OptionText(orientation, QStringLiteral("channel_index")));
}

namespace {

// Empty for an element placed by itself: a view hands its own instance element to its children.
QString DiagramSupportInstanceSuffix(const Shared::Layout::Orientation &orientation)
{
    const QString container = orientation.instanceElement.getName();
    // An element "Pattern" whose instance element is also named "Pattern" gets no suffix; below a
    // view named "Main" it gets "_Main".
    return container == orientation.elementName ? QString() : QStringLiteral("_") + container;
}

} // namespace

QString InstanceName(const Shared::Layout::Orientation &orientation)
{
    // Device "dev1", channel "2" in the view "Main" gives "dev1_#2_Main". Two differently named
    // views with the same channel thus keep separate diagram settings.
    return ChannelEntryName(orientation) + DiagramSupportInstanceSuffix(orientation);
}

QString SpecificationOf(const Devices::PdDeviceChannelContextVisitor &visitor,
                        const QString &normal, const QString &uhf)
{
    return Hardware::utils::IsDeviceChannelFromTypeUhf(visitor.getDeviceContext(),
                                                       int(visitor.getChannelIndex()))
               ? uhf
               : normal;
}

QString InstancePath(const Devices::PdDeviceChannelContextVisitor &visitor,
                     const QString &specification, const QString &entry,
                     const QStringList &elements)
{
    // The entry has to be the instance name passed to CreateInto(), otherwise the path addresses
    // the attributes of another instance.
    return visitor.getAttributePath(
        Shared::GuiContexts::Modules,
        QStringList{QStringLiteral("diagrams"), QStringLiteral("instances"), specification, entry} +
            elements);
}

QString EvaluationPath(const Devices::PdDeviceChannelContextVisitor &visitor,
                       const Shared::Layout::Orientation &orientation, const QStringList &elements)
{
    // The device comes from the element's options; the visitor contributes the modules root.
    return visitor.getAttributePath(
        Shared::GuiContexts::Modules,
        QStringList{QStringLiteral("pd"), QStringLiteral("evaluation"), QStringLiteral("devices"),
                    OptionText(orientation, QStringLiteral("device_identification"))} +
            elements);
}

RepositoryPtr
CreatedRepository(const Utilities::Diagrams::DiagramRepositoryMonitor &monitor,
                  const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status)
{
    // A repository not yet published passes through the cast as an empty pointer, so callers need
    // a single null test for both cases.
    if (status != Utilities::Diagrams::DiagramRepositoryMonitor::Created)
        return nullptr;
    // The published pointer is to const; creating diagrams changes nothing it holds.
    return std::const_pointer_cast<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>(
        monitor.getRepository());
}

Shared::Diagrams::Interfaces::DiagramInterfacePtr
CreateInto(const RepositoryPtr &repository, QWidget *parent, QLayout *layout,
           const QString &specification, const QString &entry,
           const QMap<QString, QString> &placeholders)
{
    if (!repository || !repository->isSpecificationAvailable(specification))
        return nullptr;
    auto diagram = repository->createDiagram(parent, specification, entry, placeholders);
    // A diagram without a widget is still returned but not placed, so a non-null result does not
    // prove that something is visible.
    if (diagram && diagram->getWidget())
        layout->addWidget(diagram->getWidget());
    return diagram;
}

QString SynchronisationSourceText(const Devices::PdDeviceChannelContextVisitor &visitor)
{
    // Diagrams read this once after their creation, to catch up on a source that was reported
    // before they existed.
    return ConfigurationAttributes::ReadText(
        ConfigurationAttributes::AppConfigOf(visitor),
        visitor.getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("tv_channel"),
                                     QStringLiteral("synchronisation_source")));
}

bool RightAxisWanted(const QString &synchronisationSource)
{
    return Hardware::utils::SynchronisationSourceTypeFromString(synchronisationSource) !=
           Hardware::InternSynchronisation;
}

void WriteRightAxisEnabled(const Devices::PdDeviceChannelContextVisitor &visitor,
                           const Shared::Layout::Orientation &orientation,
                           const QString &specification, const bool &enabled)
{
    // Rebuilds the name of InstanceName() from the visitor's parsed values. Both have to agree:
    // index 2 matches the option text "2", but not "02".
    const QString entry =
        GetDataEntryNameForDeviceChannel(visitor.getDeviceIdentification(),
                                         QString::number(visitor.getChannelIndex())) +
        DiagramSupportInstanceSuffix(orientation);
    Support::WriteValue(
        ConfigurationAttributes::AppConfigOf(visitor),
        InstancePath(visitor, specification, entry,
                     {QStringLiteral("axes"), QStringLiteral("right"), QStringLiteral("enabled")}),
        enabled);
}

bool ReadBool(const ConfigurationAttributes::AppConfigPtr &appConfig, const QString &path)
{
    return ConfigurationAttributes::ReadValue(appConfig, path).toBool();
}

void WriteBoolWhenDifferent(const ConfigurationAttributes::AppConfigPtr &appConfig,
                            const QString &path, const bool &value)
{
    // Comparing first lets two attributes that mirror each other come to rest: once both are
    // equal, no further write follows. An absent attribute counts as false, so writing false
    // leaves it absent.
    if (ReadBool(appConfig, path) != value)
        Support::WriteValue(appConfig, path, value);
}

} // namespace CommonDRELM::LayoutElements::DiagramSupport
