#pragma once

#include <Shared/Export.h>

#include <QList>
#include <QLocale>

namespace Shared::Localization {

// Locales that differ from each other in the characters they write numbers with: the system
// locale, the C locale, then one representative of every other way of writing numbers.
// Building it walks every locale Qt knows: build one and keep it.
class QUENBY_EXPORT DistinctLocalesCache
{
public:
    DistinctLocalesCache();
    DistinctLocalesCache(const DistinctLocalesCache &other);
    DistinctLocalesCache(DistinctLocalesCache &&other) noexcept;
    DistinctLocalesCache &operator=(const DistinctLocalesCache &other);
    DistinctLocalesCache &operator=(DistinctLocalesCache &&other) noexcept;
    ~DistinctLocalesCache();

    // The list, preceded by the application's "current_language" when it is set.
    QList<QLocale> distinctLocales() const;

private:
    static QString getHashForLocale(const QLocale &locale);

    QList<QLocale> m_locales;
};

} // namespace Shared::Localization
