/*
 * Maps strategy type names to creator functions, and wildcard patterns to type names. A static
 * object at the end registers the built-in strategies under each of their names. Later,
 * getStrategyType() turns a classification and name into a type, and create() turns the type into
 * a strategy. One mutex guards both tables; create() and getStrategyType() hold it just long
 * enough to copy what they need.
 */
#include "MemoryStrategyRepository.h"

#include "Bramlet/AppData/MemoryStrategy/Strategies/ElementTimeSpanMemoryStrategy.h"
#include "Bramlet/AppData/MemoryStrategy/Strategies/LastAddedElementMemoryStrategy.h"

#include "Bramlet/AppData/utils/ReleaseInOwnThread.h"

#include <Shared/SettingsWrapper/SettingsWrapper.h>

#include <QRegExp>

namespace Bramlet::AppData::MemoryStrategy {

MemoryStrategyRepository::MemoryStrategyRepository() : AppConfig::InternalSettingsProvider(nullptr)
{}

MemoryStrategyRepository::~MemoryStrategyRepository() = default;

MemoryStrategyRepository *MemoryStrategyRepository::getInstance()
{
    return Shared::Singleton<MemoryStrategyRepository>::getInstance();
}

bool MemoryStrategyRepository::registerProduct(const QString &type,
                                               const MemoryStrategyCreator &creator)
{
    // The inherited table is changed and read under the same mutex that create() takes for its
    // lookup.
    QMutexLocker locker(&m_mutex);
    return CreatorTable::registerProduct(type, creator);
}

bool MemoryStrategyRepository::isProductRegistered(const QString &type) const
{
    QMutexLocker locker(&m_mutex);
    return CreatorTable::isProductRegistered(type);
}

QList<QString> MemoryStrategyRepository::getRegisteredProductIdentifier() const
{
    QMutexLocker locker(&m_mutex);
    return CreatorTable::getRegisteredProductIdentifier();
}

MemoryStrategy::Ptr
MemoryStrategyRepository::create(const QString &type, const QString &id, const QString &parameters,
                                 const std::weak_ptr<const Data::Entries::Entry> &entry)
{
    const auto settings = getInternalSettings();
    // Without settings, or without this setting, case is ignored. Only the requested name is
    // lower-cased, so names must be registered in lower case to be found then: "TimeSpan" is
    // looked up as "timespan".
    const bool ignoreCase =
        !settings || settings->getValue<bool>(QStringLiteral("repository"),
                                              QStringLiteral("names_ignore_case"), true);
    // The creator is copied out and called after the mutex is released. The mutex is not
    // recursive, so a creator that used the repository while it was held would deadlock.
    MemoryStrategyCreator creator;
    {
        QMutexLocker locker(&m_mutex);
        creator = getRegisteredProducts().value(ignoreCase ? type.toLower() : type);
    }
    // value() gives an empty function for an unknown name, which ends as a null pointer here.
    return creator ? creator(id, parameters, entry) : nullptr;
}

QString MemoryStrategyRepository::getClassificationNameKey(const QString &classification,
                                                           const QString &name) const
{
    const auto settings = getInternalSettings();
    if (!settings)
        return QString();
    return classification +
           settings->getValue<QString>(QStringLiteral("repository"),
                                       QStringLiteral("path_separator"), QString()) +
           name;
}

void MemoryStrategyRepository::registerPattern(const QString &pattern, const QString &type)
{
    QMutexLocker locker(&m_mutex);
    m_patterns.insert(pattern, type);
}

QString MemoryStrategyRepository::getStrategyType(const QString &classification,
                                                  const QString &name) const
{
    const QString key = getClassificationNameKey(classification, name);
    // The copy is cheap because QMap shares its data implicitly, and it lets the matching run
    // without blocking registrations.
    QMap<QString, QString> patterns;
    {
        QMutexLocker locker(&m_mutex);
        patterns = m_patterns;
    }
    // The map's key order decides between overlapping patterns, not how specific they are: for the
    // key "abc", "a*" is tried before "ab*" and wins.
    for (auto it = patterns.cbegin(); it != patterns.cend(); ++it) {
        if (QRegExp(it.key(), Qt::CaseSensitive, QRegExp::Wildcard).exactMatch(key))
            return it.value();
    }
    return QString();
}

namespace {

template<typename Strategy> void MemoryStrategyRepositoryRegister()
{
    for (const QString &name : Strategy::GetTypeNames()) {
        MemoryStrategyRepository::getInstance()->registerProduct(
            name, [](const QString &id, const QString &parameters,
                     const std::weak_ptr<const Data::Entries::Entry> &entry) {
                // The deleter is given with the pointer, so dropping the last reference goes
                // through ReleaseInOwnThread instead of a plain delete on whichever thread let go.
                return MemoryStrategy::Ptr(new Strategy(id, parameters, entry),
                                           &AppData::utils::ReleaseInOwnThread);
            });
    }
}

// The built-in strategy types, registered when the library is loaded.
struct MemoryStrategyRepositoryRegistration
{
    MemoryStrategyRepositoryRegistration()
    {
        MemoryStrategyRepositoryRegister<Strategies::ElementTimeSpanMemoryStrategy>();
        MemoryStrategyRepositoryRegister<Strategies::LastAddedElementMemoryStrategy>();
    }
};

// Constructing this object is what performs the registration; its value is not read.
const MemoryStrategyRepositoryRegistration memoryStrategyRepositoryRegistration;

} // namespace

} // namespace Bramlet::AppData::MemoryStrategy
