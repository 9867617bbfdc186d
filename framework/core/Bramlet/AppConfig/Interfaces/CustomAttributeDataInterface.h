#pragma once

#include <Bramlet/Export.h>

#include <QObject>
#include <QVariant>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {

// A module's own object behind an attribute: reads and writes of the attribute call it.
class BRAMLET_INTERFACE CustomAttributeDataInterface
{
public:
    using Ptr = std::shared_ptr<CustomAttributeDataInterface>;

    virtual ~CustomAttributeDataInterface() = default;
    // Hands out the value for the attribute's stored value.
    virtual bool read(const QVariant &stored, QVariant &value) const = 0;
    // Takes the requested value; may change the attribute's stored value.
    virtual bool write(QVariant &stored, const QVariant &value) const = 0;
};

} // namespace Bramlet::AppConfig::Interfaces

#define CustomAttributeDataInterface_iid "AppConfig::Interfaces::CustomAttributeDataInterface"
Q_DECLARE_INTERFACE(Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface,
                    CustomAttributeDataInterface_iid)
