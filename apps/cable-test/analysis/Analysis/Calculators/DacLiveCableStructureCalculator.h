#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <QObject>

#include <memory>
#include <optional>

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}

#include <CommonDRELM/Entries/Cable/CableV1.h>

namespace Utilities {
class BindingNotificationWrapper;
class DataEntryMonitor;
} // namespace Utilities

namespace Analysis::Calculators {

// Writes the structure of the cable selected in a device's catalogue selection ("catalog",
// "cable", "entry" and "current" of the device) into the device's cable-structure entry, named
// by the device identification: at construction, on every write of the selection and on every
// update of the selected cable's element.
class DacLiveCableStructureCalculator : public QObject,
                                        public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    DacLiveCableStructureCalculator(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                    const QString &deviceIdentification, QObject *parent);
    ~DacLiveCableStructureCalculator() override;

public Q_SLOTS:
    void onCableElementModified(QString modifiedCableUuid);

private:
    void onCableEntryChanged(const QString &entryUuid);
    void onCurrentCableChanged(const QString &cableUuid);
    // No cable (none selected or found) gives no points.
    void calculateCableStructure(const std::optional<CommonDRELM::Entries::Cable::CableV1> &cable);
    QString readSelection(const QString &path) const;

    std::shared_ptr<Utilities::DataEntryMonitor> monitor;
    std::shared_ptr<Utilities::BindingNotificationWrapper> bindingWrapper;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> cableStructureEntry;
    QString entryPath;
    QString currentPath;
};

} // namespace Analysis::Calculators
