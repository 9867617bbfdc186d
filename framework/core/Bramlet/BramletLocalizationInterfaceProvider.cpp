/*
 * Keeps the default locale and the registered locales behind one mutex and returns copies, so a
 * caller's list does not change with later registrations.
 */
#include "BramletLocalizationInterfaceProvider.h"

namespace Bramlet {

BramletLocalizationInterfaceProvider::BramletLocalizationInterfaceProvider(
    const QLocale &defaultLocale)
    : m_defaultLocale(defaultLocale)
{}

BramletLocalizationInterfaceProvider::~BramletLocalizationInterfaceProvider() = default;

const QLocale BramletLocalizationInterfaceProvider::defaultLocale() const
{
    QMutexLocker locker(&m_mutex);
    return m_defaultLocale;
}

void BramletLocalizationInterfaceProvider::setDefaultLocale(const QLocale &locale)
{
    QMutexLocker locker(&m_mutex);
    m_defaultLocale = locale;
}

void BramletLocalizationInterfaceProvider::registerAdditionalLocale(const QLocale &locale)
{
    QMutexLocker locker(&m_mutex);
    // The key is QLocale::name(), language and country such as "de_DE". Locales that differ only
    // in script share a key, and the later one wins.
    m_locales.insert(locale.name(), locale);
}

bool BramletLocalizationInterfaceProvider::isLocaleRegistered(const QString &localeName) const
{
    QMutexLocker locker(&m_mutex);
    // An exact match of the key: with "de_DE" registered, "de" and "de-DE" are not found.
    return m_locales.contains(localeName);
}

bool BramletLocalizationInterfaceProvider::isLocaleRegistered(const QLocale &locale) const
{
    return isLocaleRegistered(locale.name());
}

QList<QLocale> BramletLocalizationInterfaceProvider::getRegisteredLocales() const
{
    QMutexLocker locker(&m_mutex);
    return m_locales.values();
}

QList<QLocale> BramletLocalizationInterfaceProvider::getRegisteredLocales()
{
    // qAsConst selects the const overload; without it this method would call itself without end.
    return qAsConst(*this).getRegisteredLocales();
}

} // namespace Bramlet
