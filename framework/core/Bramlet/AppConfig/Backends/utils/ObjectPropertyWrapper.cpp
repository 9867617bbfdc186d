/*
 * Gives access to one property by handing a lambda to ObjectThreadCall with this wrapper as the
 * target. The guarded object pointer is tested inside the lambda, at the time of the access, and a
 * vanished object or a failed conversion comes back as false.
 */
#include "ObjectPropertyWrapper.h"

#include <Bramlet/AppConfig/utils/ObjectThreadCall.h>

namespace Bramlet::AppConfig::Backends::utils {

ObjectPropertyWrapper::ObjectPropertyWrapper(QObject *object, const QMetaProperty &property)
    : QObject(object), m_property(property), m_object(object)
{}

ObjectPropertyWrapper::~ObjectPropertyWrapper() = default;

QString ObjectPropertyWrapper::name() const
{
    return QString::fromLatin1(m_property.name());
}

bool ObjectPropertyWrapper::readProperty(const int &type, QVariant &value) const
{
    return AppConfig::utils::ObjectThreadCall::Run(
        const_cast<ObjectPropertyWrapper *>(this), [this, &type, &value] {
            const QObject *object = m_object.data();
            if (!object)
                return false;
            value = m_property.read(object);
            // Type 0 (UnknownType) skips the conversion. Otherwise value has already been
            // overwritten when convert() fails, so callers must not use it after false.
            return type == QMetaType::UnknownType || value.convert(type);
        });
}

bool ObjectPropertyWrapper::writeProperty(const QVariant &value) const
{
    return AppConfig::utils::ObjectThreadCall::Run(
        const_cast<ObjectPropertyWrapper *>(this), [this, &value] {
            QObject *object = m_object.data();
            QVariant converted = value;
            if (!object || !converted.convert(m_property.userType()))
                return false;
            return m_property.write(object, converted);
        });
}

} // namespace Bramlet::AppConfig::Backends::utils
