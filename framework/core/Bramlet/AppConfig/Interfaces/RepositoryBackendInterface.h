#pragma once

#include <Bramlet/AppConfig/Backends/BackendCreateData.h>
#include <Bramlet/AppConfig/Interfaces/BackendInterface.h>
#include <Bramlet/Notification/NotificationPoints.h>

namespace Bramlet::AppConfig::Interfaces {

// Creates backends by type and finds, describes and saves them by name.
class BRAMLET_INTERFACE RepositoryBackendInterface
{
public:
    using Ptr = std::shared_ptr<RepositoryBackendInterface>;

    // Creates the backend at the path name (a dotted name creates the leading nodes) and
    // loads its attributes; waits until the task reached the point.
    virtual bool createBackend(const QString &type, const QString &name,
                               const Backends::BackendCreateDataDetails &details,
                               const Notification::CreatePoint &waitPoint) = 0;
    virtual QString getBackendDescription(const QString &name) = 0;
    // False when no backend of that name is listed or it could not save.
    virtual bool saveBackend(const QString &name) = 0;
    virtual QStringList getBackendNames() = 0;
    virtual bool hasBackend(const QString &name) = 0;
    virtual BackendInterface::Ptr getBackend(const QString &name) = 0;
    virtual ~RepositoryBackendInterface() = default;
};

} // namespace Bramlet::AppConfig::Interfaces
