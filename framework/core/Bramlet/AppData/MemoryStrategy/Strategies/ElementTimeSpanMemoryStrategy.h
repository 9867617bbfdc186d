#pragma once

#include <Bramlet/AppData/MemoryStrategy/MemoryStrategy.h>
#include <Bramlet/AppData/MemoryStrategy/Strategies/utils/TimeRangeProvider.h>

#include <memory>

namespace Bramlet::AppData::Data::Entries {
class Entry;
}

namespace Bramlet::AppData::MemoryStrategy::Strategies {

// Keeps the elements whose time stamp lies in a window, given in absolute terms or relative to
// the entry's first and last time stamps. Type names "time" and "timespan".
class ElementTimeSpanMemoryStrategy : public MemoryStrategy
{
    Q_OBJECT

public:
    ElementTimeSpanMemoryStrategy(const QString &id, const QString &parameters,
                                  const std::weak_ptr<const Data::Entries::Entry> &entry);
    ~ElementTimeSpanMemoryStrategy() override;

    static QStringList GetTypeNames();

    bool setParameters(const QString &parameters) override;
    int evaluateElement(const QString &elementUuid) override;

public Q_SLOTS:
    void onNotifyElementAdded(const QString &strElementId) override;

private:
    std::weak_ptr<const Data::Entries::Entry> m_entry;
    std::shared_ptr<utils::TimeRangeProvider> m_range;
};

} // namespace Bramlet::AppData::MemoryStrategy::Strategies
