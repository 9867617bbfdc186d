#pragma once

#include <Bramlet/Export.h>

#include <QStringList>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {

// One backend of the configuration repository as modules see it.
class BRAMLET_INTERFACE BackendInterface
{
public:
    using Ptr = std::shared_ptr<BackendInterface>;

    virtual QString getType() const = 0;
    virtual QString getDescription() const = 0;
    virtual QString getName() const = 0;
    // The type names of the backend's class, in registration order.
    virtual QStringList getTypeNames() const = 0;
    // False for an empty text, which leaves the description unchanged.
    virtual bool setDescription(const QString &description) = 0;
    virtual ~BackendInterface() = default;
};

} // namespace Bramlet::AppConfig::Interfaces
