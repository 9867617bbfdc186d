#pragma once

#include <Bramlet/AppData/MemoryStrategy/MemoryStrategy.h>

#include <QSet>

#include <memory>

namespace Bramlet::AppData::Data::Entries {
class Entry;
}

namespace Bramlet::AppData::MemoryStrategy::Strategies {

// Keeps the elements in the last `limit` positions of the entry. Type names "last" and
// "lastadded".
class LastAddedElementMemoryStrategy : public MemoryStrategy
{
    Q_OBJECT

public:
    LastAddedElementMemoryStrategy(const QString &id, const QString &parameters,
                                   const std::weak_ptr<const Data::Entries::Entry> &entry);
    ~LastAddedElementMemoryStrategy() override;

    static QStringList GetTypeNames();

    // {"limit": n} with n > 0.
    bool setParameters(const QString &parameters) override;
    int evaluateElement(const QString &elementUuid) override;

private:
    std::weak_ptr<const Data::Entries::Entry> m_entry;
    QAtomicInteger<qint64> m_limit;
    // The uuids of the last positions, valid while the entry's element count, its last element
    // and the limit are those they were taken with: every element of an entry re-evaluates
    // itself after each addition, so the window is collected once per addition.
    QSet<QString> m_window;
    quint64 m_windowCount = 0;
    QString m_windowLast;
    qint64 m_windowLimit = 0;
};

} // namespace Bramlet::AppData::MemoryStrategy::Strategies
