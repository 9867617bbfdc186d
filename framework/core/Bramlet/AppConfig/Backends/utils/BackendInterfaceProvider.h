#pragma once

#include <Bramlet/AppConfig/Backends/BackendCreateData.h>
#include <Bramlet/AppConfig/Interfaces/BackendInterface.h>
#include <Bramlet/AppConfig/utils/AppConfigRepositoryEventThreadUser.h>

#include <Shared/Hierarchy/HierarchyNodeInstance.h>
#include <Shared/PropertyContainer.h>

namespace Bramlet::AppConfig::Backends::utils {

// The node of a backend with its create data; the node id is the backend's name. Lives in
// the repository thread.
class BackendInterfaceProvider : public Shared::Hierarchy::HierarchyNodeInstance,
                                 public Interfaces::BackendInterface,
                                 public Shared::PropertyContainer<BackendCreateData>,
                                 public AppConfig::utils::AppConfigRepositoryEventThreadUser
{
    Q_OBJECT

public:
    explicit BackendInterfaceProvider(const BackendCreateData &data);

    QString getType() const override;
    QString getDescription() const override;
    QString getName() const override;
    bool setDescription(const QString &description) override;

    // A copy of the create data, taken under the node's lock.
    BackendCreateData getCreateData() const;

protected:
    ~BackendInterfaceProvider() override;
};

} // namespace Bramlet::AppConfig::Backends::utils
