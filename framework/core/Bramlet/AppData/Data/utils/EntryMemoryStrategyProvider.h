#pragma once

#include <Bramlet/AppData/Interfaces/DataEntryMemoryStrategyInterface.h>

#include <QMutex>

#include <memory>

namespace Bramlet::AppData::Data::Entries {
class Entry;
}

namespace Bramlet::AppData::MemoryStrategy {
class MemoryStrategyWrapper;
}

namespace Bramlet::AppData::Data::utils {

// Installs, configures and removes the memory strategy of an entry behind the entry's one
// strategy wrapper, which hears of every element added to the entry.
class EntryMemoryStrategyProvider : public Interfaces::DataEntryMemoryStrategyInterface
{
public:
    explicit EntryMemoryStrategyProvider(Entries::Entry *entry);
    ~EntryMemoryStrategyProvider() override;

    bool installMemoryStrategy(const QString &type, const QString &parameters) override;
    bool uninstallMemoryStrategy() override;
    bool configureMemoryStrategy(const QString &parameters) override;
    bool hasMemoryStrategy(QString *type = nullptr) const override;

    std::shared_ptr<MemoryStrategy::MemoryStrategyWrapper> getMemoryStrategyWrapper() const;

private:
    Entries::Entry *const m_entry;
    const std::shared_ptr<MemoryStrategy::MemoryStrategyWrapper> m_wrapper;
    // Serialises install, uninstall, configure and the type query. It stands in for the entry's
    // lock, which a strategy's evaluation takes while it holds the wrapper's lock.
    mutable QMutex m_mutex;
};

} // namespace Bramlet::AppData::Data::utils
