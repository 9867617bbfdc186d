#include "ObjectPropertiesToAttributeMapper.h"

#include <Bramlet/AppConfig/utils/ObjectThreadCall.h>

#include <Shared/Logging/Log.h>

namespace Bramlet::AppConfig::Backends {

int ObjectPropertiesToAttributeMapper::GetWrapperPointerMetaTypeId()
{
    static const int id = qMetaTypeId<Shared::MetaPropertyWrapperPtr>();
    return id;
}

int ObjectPropertiesToAttributeMapper::MapProperties(
    QObject *object, Attributes::AttributesCreateData &out,
    QList<Shared::MetaPropertyWrapperPtr> &wrappers, const QStringList &names)
{
    if (!object)
        return 0;
    GetWrapperPointerMetaTypeId();
    int mapped = 0;
    // The wrappers become the object's children, so they are made in its thread.
    AppConfig::utils::ObjectThreadCall::Run(object, [&] {
        const QMetaObject *meta = object->metaObject();
        for (int index = 0; index < meta->propertyCount(); ++index) {
            const QMetaProperty property = meta->property(index);
            const QString name = QString::fromLatin1(property.name());
            if (!property.isReadable() && !property.isWritable())
                continue;
            if (!names.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
                continue;
            const Shared::MetaPropertyWrapperPtr wrapper(
                new Shared::MetaPropertyWrapper(object, property, object));
            wrappers.append(wrapper);
            Attributes::AttributeCreateData::AttributeCreateDataDetails details;
            if (property.isReadable())
                details.readFunction = &ObjectPropertiesToAttributeMapper::ReadProperty;
            if (property.isWritable())
                details.writeFunction = &ObjectPropertiesToAttributeMapper::WriteProperty;
            details.value = QVariant::fromValue(wrapper);
            details.accessMode = (property.isReadable() ? ReadAccess : NoAccess) |
                                 (property.isWritable() ? WriteAccess : NoAccess);
            details.isCustom = true;
            out.append(Attributes::AttributeCreateData(name, details));
            ++mapped;
        }
        return true;
    });
    return mapped;
}

bool ObjectPropertiesToAttributeMapper::ReadProperty(const QVariant &stored, QVariant &value)
{
    const int id = GetWrapperPointerMetaTypeId();
    if (stored.userType() != id) {
        MODULE_LOG().warning()
            << "ObjectPropertiesToAttributeMapper::ReadProperty() called with incompatible "
               "attribute value "
            << "metaType=" << id << " attribute=" << stored.userType();
        return false;
    }
    const Shared::MetaPropertyWrapperPtr wrapper = stored.value<Shared::MetaPropertyWrapperPtr>();
    return wrapper && AppConfig::utils::ObjectThreadCall::Run(wrapper.data(), [&wrapper, &value] {
               return wrapper &&
                      wrapper->readProperty(static_cast<QMetaType::Type>(value.userType()), value);
           });
}

bool ObjectPropertiesToAttributeMapper::WriteProperty(QVariant &stored, const QVariant &value)
{
    if (stored.userType() != GetWrapperPointerMetaTypeId()) {
        MODULE_LOG().warning() << "ObjectPropertiesToAttributeMapper::WriteProperty() called with "
                                  "incompatible attribute value";
        return false;
    }
    const Shared::MetaPropertyWrapperPtr wrapper = stored.value<Shared::MetaPropertyWrapperPtr>();
    // Written here rather than through the wrapper's queued write, which reports no result.
    return wrapper && AppConfig::utils::ObjectThreadCall::Run(wrapper.data(), [&wrapper, &value] {
               QObject *object = wrapper ? wrapper->object() : nullptr;
               const QMetaProperty property = wrapper ? wrapper->property() : QMetaProperty();
               QVariant converted = value;
               return object && converted.convert(property.userType()) &&
                      property.write(object, converted);
           });
}

} // namespace Bramlet::AppConfig::Backends
