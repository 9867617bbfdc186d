/*
 * Creates the persistent entries of a recording, appends time-stamped elements to them and reads
 * the serial number of the recorded device. The pointer that creation returns can go straight into
 * the append helper even when creation failed, because a null entry gives an empty uuid there.
 */
#include "CommonDRELM/PD/Recording/RecordingEntry.h"

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Hardware/GenericHardwareInformation.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryMemoryStrategyInterface.h>

namespace CommonDRELM::PD::Recording {

RecordingEntryPtr CreateRecordingEntry(const QString &classification, const QString &categoryDetail,
                                       const QString &name, const QString &storageId,
                                       const int &capacity)
{
    const auto entry = DAC::utils::CreateDataEntryWithFullInformation(
        classification, Bramlet::AppData::Custom, categoryDetail, name, storageId,
        Bramlet::AppData::Persistent, capacity);
    if (entry) {
        // The strategy is installed before the caller gets the entry, so it is in place for the
        // first append. An entry that offers no strategy interface is still returned, just without
        // one.
        if (const auto strategy = entry->getMemoryStrategyInterface())
            strategy->installMemoryStrategy(QStringLiteral("lastadded"), QString());
    }
    return entry;
}

QString AppendRecordingElement(const RecordingEntryPtr &entry, const QVariant &value,
                               const bool &wait)
{
    const auto manipulation = entry ? entry->getManipulationInterface() : nullptr;
    if (!manipulation)
        return QString();
    // The stamp is taken at this call, so a value measured earlier carries the time of its append.
    return manipulation->appendDataElement(
        GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed, value,
        wait ? Bramlet::Notification::PostCreate : Bramlet::Notification::AnyCreatePoint);
}

QString RecordingDeviceIdentification(
    const std::shared_ptr<const Hardware::GenericHardwareInformationInterface> &hardware)
{
    return hardware ? hardware->getHardwareOptionDetails(Hardware::SerialNumber) : QString();
}

} // namespace CommonDRELM::PD::Recording
