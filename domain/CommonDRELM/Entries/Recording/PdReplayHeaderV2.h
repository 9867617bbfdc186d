#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Hardware/GenericHardwareInformation.h>

#include <QDataStream>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Recording {

// The header of a PD recording: title, author, date, duration, the identity and hardware options
// of the recording device and the settings of its PD channels and of its TV channel.
class PdReplayHeaderV2 : public DataEntry
{
public:
    PdReplayHeaderV2();

    static QString Category();
    static QString Version();
    static QString Guid();

    // A new hardware information built from the device identity and options the header holds.
    std::shared_ptr<const Hardware::GenericHardwareInformationInterface>
    getGenericHardwareInformation() const;
};

using PdReplayHeaderV2Ptr = std::shared_ptr<PdReplayHeaderV2>;
using PdReplayHeaderV2ConstPtr = std::shared_ptr<const PdReplayHeaderV2>;

class PdReplayHeaderV1;

// The first-version header as a second-version one; the converters of the second version use it.
PdReplayHeaderV2 ConvertPdReplayHeaderV1ToV2(const PdReplayHeaderV1 &header);

// Reads the entry and then gives an empty TV synchronisation source the text "extern".
QDataStream &operator>>(QDataStream &stream, PdReplayHeaderV2 &header);
void ReadEmptyRawData(PdReplayHeaderV2 &header);

} // namespace CommonDRELM::Entries::Recording

Q_DECLARE_METATYPE(CommonDRELM::Entries::Recording::PdReplayHeaderV2)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Recording::PdReplayHeaderV2Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Recording::PdReplayHeaderV2ConstPtr)
