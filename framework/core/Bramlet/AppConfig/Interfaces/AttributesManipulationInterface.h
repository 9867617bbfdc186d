#pragma once

#include <Bramlet/AppConfig/Interfaces/CustomAttributeDataInterface.h>
#include <Bramlet/Notification/NotificationPoints.h>

#include <QString>

namespace Bramlet::AppConfig::Interfaces {

// Creates, writes and deletes attributes through tasks; each call waits until its task has
// reached the given point.
class BRAMLET_INTERFACE AttributesManipulationInterface
{
public:
    using Ptr = std::shared_ptr<AttributesManipulationInterface>;

    virtual bool createAttribute(const QString &path, const QVariant &value,
                                 const Notification::CreatePoint &point, const int &accessMode) = 0;
    virtual bool createCustomAttribute(const QString &path, const QVariant &value,
                                       const CustomAttributeDataInterface::Ptr &customData,
                                       const Notification::CreatePoint &point,
                                       const int &accessMode) = 0;
    virtual Notification::UpdateResult
    writeAttributeValue(const QString &path, const QVariant &value,
                        const Notification::UpdatePoint &point) = 0;
    virtual bool deleteAttribute(const QString &path, const Notification::DeletePoint &point) = 0;
    virtual ~AttributesManipulationInterface() = default;
};

} // namespace Bramlet::AppConfig::Interfaces
