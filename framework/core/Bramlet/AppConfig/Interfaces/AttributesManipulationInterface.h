#pragma once

#include <Bramlet/AppConfig/Interfaces/CustomAttributeDataInterface.h>
#include <Bramlet/Notification/NotificationPoints.h>

#include <QString>
#include <QVariant>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {

// One path that a caller creates, writes or reads over and over (a loop's records): the node
// found there and what the registration tables answered for its path are kept while neither
// changes, so that a call skips the walk of the path, the task object and the look-ups of
// examiners that nobody registered. Results and reports are those of the calls by path. Its
// calls may come from any thread; its creates and writes run one at a time.
class BRAMLET_INTERFACE KeptPathInterface
{
public:
    using Ptr = std::shared_ptr<KeptPathInterface>;

    virtual bool createAttribute(const QVariant &value, const Notification::CreatePoint &point,
                                 const int &accessMode) = 0;
    virtual Notification::UpdateResult
    writeAttributeValue(const QVariant &value, const Notification::UpdatePoint &point) = 0;
    // The value of the attribute at the path, read and converted as the query interface's
    // attribute reads it; false when there is none or it cannot be read so.
    virtual bool readValue(QVariant &value, const int &userType) = 0;
    virtual QString getPath() const = 0;
    virtual ~KeptPathInterface() = default;
};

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
    // For creates and writes at the path over and over; null where paths are not kept.
    virtual KeptPathInterface::Ptr keepPath(const QString &path) = 0;
    virtual ~AttributesManipulationInterface() = default;
};

} // namespace Bramlet::AppConfig::Interfaces
