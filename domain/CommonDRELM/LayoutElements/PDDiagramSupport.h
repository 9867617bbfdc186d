#pragma once

#include <CommonDRELM/ConfigurationAttributes.h>

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>
#include <Shared/Layout/Orientation.h>

#include <Utilities/Diagrams/DiagramRepositoryMonitor.h>

#include <QMap>
#include <QString>
#include <QStringList>

class QLayout;
class QWidget;

namespace CommonDRELM::Devices {
class PdDeviceChannelContextVisitor;
}

// What the PD channel diagrams share: their option texts, specification choice, instance paths
// and creation through the published diagram repository. Inside the library only.
namespace CommonDRELM::LayoutElements::DiagramSupport {

using RepositoryPtr = Shared::Diagrams::Interfaces::DiagramRepositoryInterfacePtr;

// The text of the instance option; empty when it is missing or no text.
QString OptionText(const Shared::Layout::Orientation &orientation, const QString &name);
// "<device>_#<channel>" from the element's option texts.
QString ChannelEntryName(const Shared::Layout::Orientation &orientation);
// The identification of the element's diagram instance: the channel entry name for an element
// placed by itself; an element that a view embeds adds "_" and the view's identifier, so that the
// same diagram on the channel's page and in the view are two instances.
QString InstanceName(const Shared::Layout::Orientation &orientation);
// The UHF specification when the channel's coupling is UHF, else the normal one.
QString SpecificationOf(const Devices::PdDeviceChannelContextVisitor &visitor,
                        const QString &normal, const QString &uhf);
// <modules>/diagrams/instances/<specification>/<entry> followed by the elements.
QString InstancePath(const Devices::PdDeviceChannelContextVisitor &visitor,
                     const QString &specification, const QString &entry,
                     const QStringList &elements);
// <modules>/pd/evaluation/devices/<device> followed by the elements, from the option texts.
QString EvaluationPath(const Devices::PdDeviceChannelContextVisitor &visitor,
                       const Shared::Layout::Orientation &orientation, const QStringList &elements);
// The monitor's repository for creating diagrams once the status reports it created; empty
// for any other status and before it was published.
RepositoryPtr
CreatedRepository(const Utilities::Diagrams::DiagramRepositoryMonitor &monitor,
                  const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status);
// The diagram of the specification placed into the layout; empty when the repository lacks
// the specification or cannot create it.
Shared::Diagrams::Interfaces::DiagramInterfacePtr
CreateInto(const RepositoryPtr &repository, QWidget *parent, QLayout *layout,
           const QString &specification, const QString &entry,
           const QMap<QString, QString> &placeholders);
// The synchronisation source's text; empty when absent.
QString SynchronisationSourceText(const Devices::PdDeviceChannelContextVisitor &visitor);
// Whether the device's source asks for the right axis: any source but "intern".
bool RightAxisWanted(const QString &synchronisationSource);
// Writes the right axis state of the element's diagram, its instance named from the parsed
// channel index.
void WriteRightAxisEnabled(const Devices::PdDeviceChannelContextVisitor &visitor,
                           const Shared::Layout::Orientation &orientation,
                           const QString &specification, const bool &enabled);
// Writes the boolean only when it differs from the stored one (false when absent).
void WriteBoolWhenDifferent(const ConfigurationAttributes::AppConfigPtr &appConfig,
                            const QString &path, const bool &value);
bool ReadBool(const ConfigurationAttributes::AppConfigPtr &appConfig, const QString &path);

} // namespace CommonDRELM::LayoutElements::DiagramSupport
