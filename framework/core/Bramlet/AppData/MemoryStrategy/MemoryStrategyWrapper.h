#pragma once

#include <Bramlet/AppData/MemoryStrategy/MemoryStrategy.h>

#include <QReadWriteLock>

namespace Bramlet::AppData::MemoryStrategy {

// The strategy object an entry keeps for its whole life; the strategy in force sits inside
// and can be exchanged without the entry's elements noticing.
class MemoryStrategyWrapper : public MemoryStrategy
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<MemoryStrategyWrapper>;

    explicit MemoryStrategyWrapper(const MemoryStrategy::Ptr &strategy = nullptr);
    ~MemoryStrategyWrapper() override;

    MemoryStrategy::Ptr getStrategy();
    // Emits invalidated() once the new strategy is in place.
    bool setStrategy(const MemoryStrategy::Ptr &strategy);

    QString getType() const override;
    bool setParameters(const QString &parameters) override;
    int evaluateElement(const QString &elementUuid) override;

public Q_SLOTS:
    void onNotifyElementAdded(const QString &strElementId) override;

private:
    mutable QReadWriteLock m_lock;
    MemoryStrategy::Ptr m_strategy;
};

} // namespace Bramlet::AppData::MemoryStrategy
