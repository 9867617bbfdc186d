#pragma once

#include <Bramlet/AppConfig/InternalSettingsProvider.h>
#include <Bramlet/AppData/MemoryStrategy/MemoryStrategy.h>
#include <Shared/Factory.h>
#include <Shared/Singleton.h>

#include <QMap>
#include <QMutex>

#include <functional>
#include <memory>

namespace Bramlet::AppData::Data::Entries {
class Entry;
}

namespace Bramlet::AppData::MemoryStrategy {

using MemoryStrategyCreator =
    std::function<MemoryStrategy::Ptr(const QString &id, const QString &parameters,
                                      const std::weak_ptr<const Data::Entries::Entry> &entry)>;

// The process-wide registry of memory strategy types by name.
class MemoryStrategyRepository : public Shared::Singleton<MemoryStrategyRepository>,
                                 public Shared::Factory<MemoryStrategyRepository, QString,
                                                        MemoryStrategy::Ptr, MemoryStrategyCreator>,
                                 public AppConfig::InternalSettingsProvider
{
    using CreatorTable = Shared::Factory<MemoryStrategyRepository, QString, MemoryStrategy::Ptr,
                                         MemoryStrategyCreator>;

public:
    // Defined in the library, so that every user reaches the library's one instance.
    static MemoryStrategyRepository *getInstance();

    // Registers the creator unless the name is taken.
    bool registerProduct(const QString &type, const MemoryStrategyCreator &creator);
    bool isProductRegistered(const QString &type) const;
    QList<QString> getRegisteredProductIdentifier() const;

    // A new strategy of the type (lower-cased first when the repository ignores the case of
    // names); empty for an unknown type.
    MemoryStrategy::Ptr create(const QString &type, const QString &id, const QString &parameters,
                               const std::weak_ptr<const Data::Entries::Entry> &entry);

    // The classification and the name joined by the repository's path separator (none when the
    // setting is missing); empty when the internal settings cannot be reached.
    QString getClassificationNameKey(const QString &classification, const QString &name) const;

    // Entries created later whose classification-name key the wildcard pattern matches get
    // the strategy type; a pattern registered again keeps only its last type.
    void registerPattern(const QString &pattern, const QString &type);
    // The type of the first pattern, in ascending text order, that matches the whole
    // classification-name key (case-sensitive); empty when none does.
    QString getStrategyType(const QString &classification, const QString &name) const;

protected:
    MemoryStrategyRepository();
    ~MemoryStrategyRepository() override;

private:
    mutable QMutex m_mutex;
    QMap<QString, QString> m_patterns;
};

} // namespace Bramlet::AppData::MemoryStrategy
