#pragma once

#include <Bramlet/Export.h>

#include <QString>

namespace Bramlet::AppData::Interfaces {

// Installs, configures, asks for and removes the memory strategy of an entry.
class BRAMLET_INTERFACE DataEntryMemoryStrategyInterface
{
public:
    virtual bool installMemoryStrategy(const QString &type, const QString &parameters) = 0;
    virtual bool uninstallMemoryStrategy() = 0;
    virtual bool configureMemoryStrategy(const QString &parameters) = 0;
    // Whether a strategy is installed; its type goes to `type` when given.
    virtual bool hasMemoryStrategy(QString *type = nullptr) const = 0;
    virtual ~DataEntryMemoryStrategyInterface() = default;
};

} // namespace Bramlet::AppData::Interfaces
