#pragma once

#include <Bramlet/Export.h>

#include <QStringList>

namespace Bramlet::AppData::Interfaces {

// Installs memory strategies for the entries of a classification and name, also for those
// created later.
class BRAMLET_INTERFACE RepositoryMemoryStrategyInterface
{
public:
    virtual QStringList getMemoryStrategyTypes() const = 0;
    // The number of loaded entries that received the strategy.
    virtual int installMemoryStrategy(const QString &classification, const QString &name,
                                      const QString &type) = 0;
    virtual bool uninstallMemoryStrategy(const QString &classification, const QString &name) = 0;
    virtual ~RepositoryMemoryStrategyInterface() = default;
};

} // namespace Bramlet::AppData::Interfaces
