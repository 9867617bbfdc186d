#pragma once

#include <QString>
#include <QVariant>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}
namespace CommonDRELM::Hardware {
class GenericHardwareInformationInterface;
}

// The two writes every entry of a recording file shares. Inside the library only.
namespace CommonDRELM::PD::Recording {

using RecordingEntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;

// The persistent entry in the storage, with the "lastadded" memory strategy; null on failure.
RecordingEntryPtr CreateRecordingEntry(const QString &classification, const QString &categoryDetail,
                                       const QString &name, const QString &storageId,
                                       const int &capacity);

// Appends the value stamped with the current time; with wait, returns once it is stored. The
// repository stores one thread's appends in the order of writing, so a waited append also
// stores the thread's earlier ones. The new element's uuid, empty when nothing was appended.
QString AppendRecordingElement(const RecordingEntryPtr &entry, const QVariant &value,
                               const bool &wait);

// The identification of the recorded device: its SerialNumber hardware option.
QString RecordingDeviceIdentification(
    const std::shared_ptr<const Hardware::GenericHardwareInformationInterface> &hardware);

} // namespace CommonDRELM::PD::Recording
