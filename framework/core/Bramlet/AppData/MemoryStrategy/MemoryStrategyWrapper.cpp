/*
 * Passes type queries, evaluations and notifications on to an inner strategy that can be exchanged
 * at run time. Calls to the inner strategy hold the read lock, and an exchange holds the write
 * lock. invalidated() is emitted only after the lock is released, because a directly connected
 * slot may call back into the wrapper.
 */
#include "MemoryStrategyWrapper.h"

namespace Bramlet::AppData::MemoryStrategy {

MemoryStrategyWrapper::MemoryStrategyWrapper(const MemoryStrategy::Ptr &strategy)
    : MemoryStrategy(QStringLiteral("wrapper"), QStringLiteral("wrapper"))
    , m_lock(QReadWriteLock::Recursive)
    , m_strategy(strategy)
{}

MemoryStrategyWrapper::~MemoryStrategyWrapper() = default;

MemoryStrategy::Ptr MemoryStrategyWrapper::getStrategy()
{
    QWriteLocker locker(&m_lock);
    return m_strategy;
}

bool MemoryStrategyWrapper::setStrategy(const MemoryStrategy::Ptr &strategy)
{
    // Stays true when the strategy is cleared, so setting null counts as success but emits
    // nothing.
    bool connected = true;
    {
        QWriteLocker locker(&m_lock);
        // The old strategy may live on elsewhere; without this its signal would still reach the
        // wrapper's listeners, and setting the same strategy twice would connect it twice.
        if (m_strategy)
            QObject::disconnect(m_strategy.get(), &MemoryStrategy::invalidated, this,
                                &MemoryStrategy::invalidated);
        m_strategy = strategy;
        if (m_strategy)
            connected =
                static_cast<bool>(QObject::connect(m_strategy.get(), &MemoryStrategy::invalidated,
                                                   this, &MemoryStrategy::invalidated));
    }
    if (connected && strategy)
        Q_EMIT invalidated();
    return connected;
}

QString MemoryStrategyWrapper::getType() const
{
    QReadLocker locker(&m_lock);
    return m_strategy ? m_strategy->getType() : QString();
}

bool MemoryStrategyWrapper::setParameters(const QString &)
{
    return false;
}

int MemoryStrategyWrapper::evaluateElement(const QString &elementUuid)
{
    QReadLocker locker(&m_lock);
    return m_strategy ? m_strategy->evaluateElement(elementUuid) : NoDecision;
}

void MemoryStrategyWrapper::onNotifyElementAdded(const QString &strElementId)
{
    bool hasStrategy = false;
    {
        QReadLocker locker(&m_lock);
        if (m_strategy) {
            m_strategy->onNotifyElementAdded(strElementId);
            hasStrategy = true;
        }
    }
    // Each addition can change the verdict on older elements, so listeners are told to evaluate
    // again.
    if (hasStrategy)
        Q_EMIT invalidated();
}

} // namespace Bramlet::AppData::MemoryStrategy
