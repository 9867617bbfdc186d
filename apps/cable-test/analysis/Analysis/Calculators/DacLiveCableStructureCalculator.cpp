/*
 * Follows the cable selection of a device and writes the selected cable's structure points into an
 * entry. Two bindings report changes of the selected entry and of the current cable, and the
 * monitor reports updates of elements in the watched entry. These paths meet in
 * onCurrentCableChanged(), which looks the cable up through the monitor and passes it to
 * calculateCableStructure().
 */
#include "DacLiveCableStructureCalculator.h"

#include "DacAnalysisCableStructureCalculator.h"

#include <Catalog/CatalogAttributes.h>
#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>
#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/DataEntryMonitor.h>
#include <Utilities/FrameworkVisitor.h>

#include <QPointer>

namespace Analysis::Calculators {

using CommonDRELM::Entries::Cable::CableV1;

DacLiveCableStructureCalculator::DacLiveCableStructureCalculator(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
    const QString &deviceIdentification, QObject *parent)
    : QObject(parent)
    , CommonDRELM::Devices::DacDeviceContextVisitor(reader, deviceIdentification)
    , monitor(std::make_shared<Utilities::DataEntryMonitor>(QString()))
    , bindingWrapper(new Utilities::BindingNotificationWrapper(),
                     [](Utilities::BindingNotificationWrapper *wrapper) { wrapper->deleteLater(); })
    , cableStructureEntry(
          DacAnalysisCableStructureCalculator::OpenCableStructureEntry(deviceIdentification))
{
    connect(monitor.get(), &Utilities::DataEntryMonitor::elementUpdated, this,
            &DacLiveCableStructureCalculator::onCableElementModified);
    // The copy of the selection in the device's measurement file, where the storage controller
    // writes it.
    entryPath = Catalog::DeviceSelectionPath(getDeviceContext(), Catalog::Cable::cTypeKey,
                                             Catalog::Attributes::cEntry);
    // Both paths have to be set before the bindings and the first reading below, which use them.
    currentPath = Catalog::DeviceSelectionPath(getDeviceContext(), Catalog::Cable::cTypeKey,
                                               Catalog::Attributes::cCurrent);
    // The wrapper goes with deferred deletion and may still deliver after the calculator went.
    const QPointer<DacLiveCableStructureCalculator> self(this);
    bindingWrapper->addIdentifiedBinding<QString>(
        QStringLiteral("current"),
        [self](const QString &, const QString &uuid) {
            if (self)
                self->onCurrentCableChanged(uuid);
        },
        currentPath);
    bindingWrapper->addIdentifiedBinding<QString>(
        QStringLiteral("entry"),
        [self](const QString &, const QString &uuid) {
            if (self)
                self->onCableEntryChanged(uuid);
        },
        entryPath);
    // The entry goes first: the current cable is looked up through the monitor, which has to watch
    // the selected entry by then.
    onCableEntryChanged(readSelection(entryPath));
    onCurrentCableChanged(readSelection(currentPath));
}

DacLiveCableStructureCalculator::~DacLiveCableStructureCalculator() = default;

// Gives an empty string when the configuration or the attribute is absent, so callers see this the
// same way as an empty selection.
QString DacLiveCableStructureCalculator::readSelection(const QString &path) const
{
    const auto appConfig = Utilities::FrameworkVisitor().getAppConfig();
    const auto attribute =
        appConfig ? appConfig->getAttributesQueryInterface()->getAttribute(path) : nullptr;
    return attribute ? attribute->getValue<QString>(QString()) : QString();
}

void DacLiveCableStructureCalculator::onCableElementModified(QString modifiedCableUuid)
{
    // Updates of other cables in the entry are ignored. The check for empty matters because a
    // missing selection also reads as empty and would compare equal to an empty uuid.
    if (!modifiedCableUuid.isEmpty() && modifiedCableUuid == readSelection(currentPath))
        onCurrentCableChanged(modifiedCableUuid);
}

void DacLiveCableStructureCalculator::onCableEntryChanged(const QString &entryUuid)
{
    const auto watched = monitor->getEntry();
    // Writing the same entry uuid again keeps the running monitor and computes nothing.
    if (watched && watched->getUuid() == entryUuid)
        return;
    // The old entry is released even when the new uuid is empty; then no entry is watched.
    monitor->uninitializeEntryMonitor();
    if (!entryUuid.isEmpty())
        monitor->initializeEntryMonitor(entryUuid, Utilities::DataEntryMonitor::Callback());
    // The cable is looked up again because the result depends on the entry. If "current" changes
    // before "entry", the first lookup still searches the old entry, and this one repeats it in
    // the new entry.
    onCurrentCableChanged(readSelection(currentPath));
}

void DacLiveCableStructureCalculator::onCurrentCableChanged(const QString &cableUuid)
{
    // A missing element, missing data or data of another type all leave the cable unset, which
    // leads to an empty list of points.
    const auto element = monitor->getElement(cableUuid);
    const auto value = element ? element->getQueryInterface()->getParsedData() : nullptr;
    // Not compared with a default cable: that one carries the time of its making.
    std::optional<CableV1> cable;
    if (value && value->canConvert<CableV1>())
        cable = value->value<CableV1>();
    calculateCableStructure(cable);
}

void DacLiveCableStructureCalculator::calculateCableStructure(const std::optional<CableV1> &cable)
{
    // Without the entry there is nowhere to write, and selection changes have no effect.
    if (!cableStructureEntry)
        return;
    // Without a cable an empty list is still appended rather than the write skipped, so the points
    // of the cable selected before do not remain as the latest structure.
    const QVector<double> points =
        cable ? DacAnalysisCableStructureCalculator::CableStructurePoints(*cable)
              : QVector<double>();
    // Waiting: a single-element entry drops an append while another one is still under way.
    cableStructureEntry->getManipulationInterface()->appendDataElement(
        CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
        QVariant::fromValue(points), Bramlet::Notification::PostCreate);
}

} // namespace Analysis::Calculators
