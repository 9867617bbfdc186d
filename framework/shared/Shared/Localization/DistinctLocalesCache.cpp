/*
 * Reduces the locales Qt knows to one for each distinct set of number characters. The constructor
 * does the costly walk and stores the result; distinctLocales() hands out a copy and looks up the
 * application's current language at each call, so a language change needs no rebuild.
 */
#include "DistinctLocalesCache.h"

#include <QCoreApplication>
#include <QHash>

namespace Shared::Localization {

DistinctLocalesCache::DistinctLocalesCache()
{
    const QLocale system = QLocale::system();
    const QLocale c = QLocale::c();
    const QString systemKey = getHashForLocale(system);
    const QString cKey = getHashForLocale(c);

    QHash<QString, QLocale> byKey;
    byKey.insert(systemKey, system);
    byKey.insert(cKey, c);
    const QList<QLocale> all =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyCountry);
    for (const QLocale &locale : all) {
        const QString key = getHashForLocale(locale);
        // The first locale found for a key represents it; later ones with the same key are
        // dropped.
        if (!byKey.contains(key))
            byKey.insert(key, locale);
    }
    // These two are listed explicitly at the front, so their keys must not contribute a second
    // entry. The remaining values come from a hash, in no particular order.
    byKey.remove(systemKey);
    byKey.remove(cKey);

    m_locales << system << c << byKey.values();
}

DistinctLocalesCache::DistinctLocalesCache(const DistinctLocalesCache &other) = default;
DistinctLocalesCache::DistinctLocalesCache(DistinctLocalesCache &&other) noexcept = default;
DistinctLocalesCache &DistinctLocalesCache::operator=(const DistinctLocalesCache &other) = default;
DistinctLocalesCache &
DistinctLocalesCache::operator=(DistinctLocalesCache &&other) noexcept = default;
DistinctLocalesCache::~DistinctLocalesCache() = default;

QList<QLocale> DistinctLocalesCache::distinctLocales() const
{
    QList<QLocale> locales = m_locales;
    if (const QCoreApplication *application = QCoreApplication::instance()) {
        const QVariant current = application->property("current_language");
        if (current.isValid() && current.canConvert<QLocale>())
            locales.prepend(current.value<QLocale>());
    }
    return locales;
}

// The C locale gives ".,-+0" and German as written in Germany ",.-+0", so they count as different;
// American English gives the same key as C and is represented by it.
QString DistinctLocalesCache::getHashForLocale(const QLocale &locale)
{
    return QStringLiteral("%1%2%3%4%5")
        .arg(QString(locale.decimalPoint()), QString(locale.groupSeparator()),
             QString(locale.negativeSign()), QString(locale.positiveSign()),
             QString(locale.zeroDigit()));
}

} // namespace Shared::Localization
