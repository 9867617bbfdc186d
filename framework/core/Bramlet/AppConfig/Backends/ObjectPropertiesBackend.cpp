#include "ObjectPropertiesBackend.h"

#include <Bramlet/AppConfig/Backends/BackendSelfRegistration.h>
#include <Bramlet/AppConfig/Backends/ObjectPropertiesToAttributeMapper.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>

#include <Shared/Logging/Log.h>

namespace Bramlet::AppConfig::Backends {

namespace {
[[maybe_unused]] const int ObjectPropertiesBackendRegistered =
    BackendSelfRegistration<ObjectPropertiesBackend>().registerCreators(
        AppConfig::utils::RepositoryProvider::getInstance());
}

ObjectPropertiesBackend::ObjectPropertiesBackend(const BackendCreateData &data) : Backend(data)
{}

ObjectPropertiesBackend::~ObjectPropertiesBackend() = default;

const QStringList &ObjectPropertiesBackend::GetTypeNameList()
{
    static const QStringList names = {QStringLiteral("object_properties")};
    return names;
}

Backend::Ptr ObjectPropertiesBackend::create(const BackendCreateData &data)
{
    return Backend::Create<ObjectPropertiesBackend>(data);
}

const QStringList &ObjectPropertiesBackend::GetDefaultPropertyNames()
{
    static const QStringList names = {
        QStringLiteral("caption"),    QStringLiteral("enabled"),
        QStringLiteral("font"),       QStringLiteral("icon"),
        QStringLiteral("objectName"), QStringLiteral("statusTip"),
        QStringLiteral("styleSheet"), QStringLiteral("text"),
        QStringLiteral("toolTip"),    QStringLiteral("visible"),
        QStringLiteral("windowIcon"), QStringLiteral("windowIconText"),
        QStringLiteral("windowTitle")};
    return names;
}

int ObjectPropertiesBackend::GetPropertySelectionMetaTypeId()
{
    static const int id = qRegisterMetaType<PropertySelection>();
    return id;
}

QStringList ObjectPropertiesBackend::getTypeNames() const
{
    return GetTypeNameList();
}

bool ObjectPropertiesBackend::saveAttributes()
{
    return false;
}

bool ObjectPropertiesBackend::loadAttributesCreateDataInternal(
    Attributes::AttributesCreateData &out)
{
    const BackendCreateData data = getCreateData();
    if (data.type.isEmpty() || data.name.isEmpty())
        return false;
    const int selectionId = GetPropertySelectionMetaTypeId();
    const bool isSelection =
        data.data.userType() == selectionId || data.data.canConvert(selectionId);
    if (!isSelection && !data.data.canConvert<QObject *>()) {
        MODULE_LOG().warning() << "ObjectPropertiesBackend::loadAttributesCreateDataInternal() no "
                                  "QObject instance found in backend data, loading aborted";
        return false;
    }
    QStringList names = GetDefaultPropertyNames();
    QObject *object = nullptr;
    if (isSelection) {
        QVariant copy = data.data;
        const PropertySelection selection =
            copy.convert(selectionId) ? copy.value<PropertySelection>() : PropertySelection();
        object = selection.first;
        names = selection.second;
    } else {
        object = qvariant_cast<QObject *>(data.data);
    }
    if (!object) {
        MODULE_LOG().warning() << "ObjectPropertiesBackend::loadAttributesCreateDataInternal() "
                                  "found invalid QObject instance in backend data, loading aborted";
        return false;
    }
    QList<Shared::MetaPropertyWrapperPtr> wrappers;
    ObjectPropertiesToAttributeMapper::MapProperties(object, out, wrappers, names);
    Shared::Synchronization::ScopedLock lock(this);
    m_propertyWrappers += wrappers;
    return true;
}

} // namespace Bramlet::AppConfig::Backends
