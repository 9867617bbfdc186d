#pragma once

#include <Bramlet/AppData/AppDataTypes.h>
#include <Bramlet/Export.h>

#include <QByteArray>
#include <QVariant>

#include <memory>

namespace Bramlet::AppData::Interfaces {

// Reads an element: its time stamp, activation, raw data and parsed value.
class BRAMLET_INTERFACE DataElementQueryInterface
{
public:
    virtual quint64 getTimestamp() const = 0;
    virtual bool isActive() const = 0;
    virtual QByteArray getRawData() const = 0;
    // Never empty: an element that cannot be loaded gives an empty value.
    virtual std::shared_ptr<QVariant> getParsedData() const = 0;
    virtual bool performQueryCommand(const ElementQueryCommand &command) const = 0;
    virtual ~DataElementQueryInterface() = default;
};

} // namespace Bramlet::AppData::Interfaces
