#pragma once

#include <Bramlet/Export.h>

#include <QList>
#include <QLocale>
#include <QString>

#include <memory>

namespace Bramlet::Core {

// The framework core's locale registry as modules see it: one default locale and the
// additionally registered ones.
class BRAMLET_INTERFACE CoreLocalizationInterface
{
public:
    using Ptr = std::shared_ptr<CoreLocalizationInterface>;
    using WeakPtr = std::weak_ptr<CoreLocalizationInterface>;

    virtual const QLocale defaultLocale() const = 0;
    virtual void setDefaultLocale(const QLocale &locale) = 0;
    virtual void registerAdditionalLocale(const QLocale &locale) = 0;
    virtual bool isLocaleRegistered(const QString &localeName) const = 0;
    virtual bool isLocaleRegistered(const QLocale &locale) const = 0;
    virtual QList<QLocale> getRegisteredLocales() const = 0;
    virtual ~CoreLocalizationInterface() = default;
};

} // namespace Bramlet::Core
