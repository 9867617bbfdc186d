#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Hardware/GenericHardwareInformation.h>

#include <QDataStream>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Recording {

// The header of a first-version PD recording: title, author, device identity and the settings of
// its PD channels. Read from older recordings only; it upgrades to PdReplayHeaderV2.
class PdReplayHeaderV1 : public DataEntry
{
public:
    PdReplayHeaderV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    // A new hardware information built from the device identity and options the header holds.
    std::shared_ptr<const Hardware::GenericHardwareInformationInterface>
    getGenericHardwareInformation() const;
};

using PdReplayHeaderV1Ptr = std::shared_ptr<PdReplayHeaderV1>;
using PdReplayHeaderV1ConstPtr = std::shared_ptr<const PdReplayHeaderV1>;

} // namespace CommonDRELM::Entries::Recording

Q_DECLARE_METATYPE(CommonDRELM::Entries::Recording::PdReplayHeaderV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Recording::PdReplayHeaderV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Recording::PdReplayHeaderV1ConstPtr)
