#include "RepositoryMemoryStrategyProvider.h"

#include "Bramlet/AppData/MemoryStrategy/MemoryStrategyRepository.h"
#include "Bramlet/AppData/utils/RepositoryDataEntryProvider.h"
#include "Bramlet/AppData/utils/RepositoryProvider.h"

#include <Shared/Logging/Log.h>

namespace Bramlet::AppData::utils {

RepositoryMemoryStrategyProvider::RepositoryMemoryStrategyProvider(
    const Shared::Hierarchy::HierarchyNode::Ptr &root)
    : AppConfig::InternalSettingsProvider(nullptr), m_root(root)
{}

RepositoryMemoryStrategyProvider::~RepositoryMemoryStrategyProvider() = default;

QStringList RepositoryMemoryStrategyProvider::getMemoryStrategyTypes() const
{
    return MemoryStrategy::MemoryStrategyRepository::getInstance()
        ->getRegisteredProductIdentifier();
}

int RepositoryMemoryStrategyProvider::installMemoryStrategy(const QString &classification,
                                                            const QString &name,
                                                            const QString &type)
{
    auto *strategies = MemoryStrategy::MemoryStrategyRepository::getInstance();
    if (!strategies->isProductRegistered(type)) {
        MODULE_LOG().warning()
            << "RepositoryMemoryStrategyProvider::installMemoryStrategy() installing memory "
               "strategy="
            << type << " for classification=" << classification << " and name=" << name
            << " failed, no such memory strategy type registered!";
        return 0;
    }
    const QString pattern = strategies->getClassificationNameKey(classification, name);
    strategies->registerPattern(pattern, type);

    const auto entries = RepositoryProvider::getInstance()->getRepositoryDataEntryProvider();
    if (!entries)
        return 0;
    int installed = 0;
    for (const auto &found : entries->queryDataEntries(pattern)) {
        const auto entry = entries->getDataEntryByUuid(found->getUuid());
        const auto memoryStrategy = entry ? entry->getMemoryStrategyInterface() : nullptr;
        if (memoryStrategy && memoryStrategy->installMemoryStrategy(type, QString()))
            ++installed;
    }
    return installed;
}

bool RepositoryMemoryStrategyProvider::uninstallMemoryStrategy(const QString &, const QString &)
{
    return false;
}

} // namespace Bramlet::AppData::utils
