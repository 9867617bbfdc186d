#pragma once

#include <Bramlet/Export.h>

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <memory>

namespace Bramlet::Core {
class CoreLocalizationInterface;
}

namespace Bramlet::AppConfig::Interfaces {

// One attribute of the configuration repository as modules see it.
class BRAMLET_INTERFACE AttributeInterface
{
public:
    using Ptr = std::shared_ptr<AttributeInterface>;
    using ConstPtr = std::shared_ptr<const AttributeInterface>;
    using WeakPtr = std::weak_ptr<AttributeInterface>;

    virtual bool isDeleteFlagSet() const = 0;
    virtual bool isLocked() const = 0;
    // The value can be read and is valid.
    virtual bool isValid() const = 0;
    // Reads the value, converted to userType unless it is 0.
    virtual bool readValue(QVariant &value, const int &userType) const = 0;
    // As readValue, but a text is read as a number in the localization's locales.
    virtual bool
    readLocalizedValue(QVariant &value,
                       const std::shared_ptr<Core::CoreLocalizationInterface> &localization,
                       const int &userType) const = 0;
    virtual QString getName() = 0;
    virtual QString getPath() = 0;
    virtual int getAccessMode() const = 0;
    virtual ~AttributeInterface() = default;

    // The value as T; defaultValue when it cannot be read.
    template<typename T> T getValue(const T &defaultValue, bool *ok = nullptr) const
    {
        QVariant value = QVariant::fromValue(defaultValue);
        const bool read = readValue(value, qMetaTypeId<T>());
        if (ok)
            *ok = read;
        return read ? value.value<T>() : defaultValue;
    }
};

} // namespace Bramlet::AppConfig::Interfaces
