#pragma once

#include <Bramlet/AppConfig/InternalSettingsProvider.h>
#include <Bramlet/AppData/Interfaces/RepositoryMemoryStrategyInterface.h>
#include <Shared/Hierarchy/HierarchyNode.h>

namespace Bramlet::AppData::utils {

// Installs memory strategies by classification and name: on the loaded entries at once and,
// through the strategy patterns, on entries created later.
class RepositoryMemoryStrategyProvider : public AppConfig::InternalSettingsProvider,
                                         public Interfaces::RepositoryMemoryStrategyInterface
{
public:
    explicit RepositoryMemoryStrategyProvider(const Shared::Hierarchy::HierarchyNode::Ptr &root);
    ~RepositoryMemoryStrategyProvider() override;

    QStringList getMemoryStrategyTypes() const override;
    int installMemoryStrategy(const QString &classification, const QString &name,
                              const QString &type) override;
    // Strategies stay once installed: always false.
    bool uninstallMemoryStrategy(const QString &classification, const QString &name) override;

private:
    const Shared::Hierarchy::HierarchyNode::Ptr m_root;
};

} // namespace Bramlet::AppData::utils
