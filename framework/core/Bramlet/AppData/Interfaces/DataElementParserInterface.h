#pragma once

#include <Bramlet/Export.h>

#include <QByteArray>
#include <QVariant>

#include <memory>

namespace Bramlet::AppData::Interfaces {

// Turns the raw bytes of an element into its value and back. One instance serves every
// element of its category from any thread, so implementations keep no state between calls.
class BRAMLET_INTERFACE DataElementParserInterface
{
public:
    virtual ~DataElementParserInterface() = default;
    // The bytes a storage keeps for the value; empty when the value cannot be converted.
    virtual QByteArray convertToRawData(const std::shared_ptr<QVariant> &value) = 0;
    // A new value made from the bytes; empty when the bytes cannot be parsed.
    virtual std::shared_ptr<QVariant> convertFromRawData(const QByteArray &raw) = 0;
    // As convertFromRawData(); damage says what of damaged bytes could not be read (the value
    // keeps its defaults there), empty when all was read.
    virtual std::shared_ptr<QVariant> convertFromRawDataNotingDamage(const QByteArray &raw,
                                                                     QString &damage)
    {
        damage.clear();
        return convertFromRawData(raw);
    }
};

} // namespace Bramlet::AppData::Interfaces
