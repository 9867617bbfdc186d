#pragma once

#include <Shared/Export.h>

#include <QList>
#include <QLocale>
#include <QString>

#include <memory>

namespace Shared::Localization {

// The registry of the locales the application offers: one default locale and any number of
// additionally registered ones. Whoever creates an implementation destroys it.
class QUENBY_INTERFACE LocalizationInterface
{
public:
    using Ptr = std::shared_ptr<LocalizationInterface>;
    using ConstPtr = std::shared_ptr<const LocalizationInterface>;
    using WeakPtr = std::weak_ptr<LocalizationInterface>;

    LocalizationInterface() = default;
    LocalizationInterface(const LocalizationInterface &other) = default;
    LocalizationInterface &operator=(const LocalizationInterface &other) = default;

    virtual const QLocale defaultLocale() const = 0;
    virtual void registerAdditionalLocale(const QLocale &locale) = 0;
    virtual bool isLocaleRegistered(const QString &localeName) const = 0;
    virtual bool isLocaleRegistered(const QLocale &locale) const = 0;
    virtual QList<QLocale> getRegisteredLocales() = 0;

protected:
    virtual ~LocalizationInterface() = default;
};

} // namespace Shared::Localization
