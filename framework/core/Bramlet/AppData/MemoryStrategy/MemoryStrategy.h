/*
 * Combines the strategy interface with a shared lock, an identity and a change signal.
 * evaluateElement() stays pure here, so the class can only be used through a subclass.
 */
#pragma once

#include <Bramlet/AppData/MemoryStrategy/MemoryStrategyInterface.h>
#include <Shared/Synchronization/SharedLockable.h>

namespace Bramlet::AppData::MemoryStrategy {

// Base of the memory strategies; lives in the application's main thread.
class MemoryStrategy : public Shared::Synchronization::SharedLockable<MemoryStrategy>,
                       public MemoryStrategyInterface
{
    Q_OBJECT
    Q_INTERFACES(Bramlet::AppData::MemoryStrategy::MemoryStrategyInterface)

public:
    using Ptr = std::shared_ptr<MemoryStrategy>;

    MemoryStrategy(const QString &type, const QString &id);
    ~MemoryStrategy() override;

    QString getType() const override;
    bool setParameters(const QString &parameters) override;

public Q_SLOTS:
    QString getId() const override;
    virtual void onNotifyElementAdded(const QString &strElementId);

Q_SIGNALS:
    // MemoryStrategyWrapper::setStrategy() connects this signal of the inner strategy to its own,
    // so the wrapper's listeners need no new connection after an exchange.
    void invalidated();

private:
    QString m_type;
    QString m_id;
};

} // namespace Bramlet::AppData::MemoryStrategy
