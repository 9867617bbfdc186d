/*
 * Loads a backend's attributes in two steps: the derived class lists their create data, then one
 * create task on the pool builds them below this node. In between, the backend's access flags are
 * applied to the list.
 */
#include "Backend.h"

#include <Bramlet/Notification/ThreadPool.h>

#include <Shared/Logging/Log.h>

namespace Bramlet::AppConfig::Backends {

Backend::Backend(const BackendCreateData &data) : BackendInterfaceProvider(data)
{}

Backend::~Backend() = default;

bool Backend::loadAttributes(Notification::ThreadPool &pool,
                             const Notification::CreatePoint &waitPoint)
{
    Attributes::AttributesCreateData list;
    // A failed listing is an error, whereas an empty list further down counts as success.
    if (!loadAttributesCreateDataInternal(list))
        return false;
    const qint32 flags = getCreateData().accessFlags;
    // With read and write flags, a custom attribute that has just a read function keeps its own
    // mode; one with both functions takes the flags.
    for (Attributes::AttributeCreateData &data : list) {
        // A custom attribute keeps its own access when the backend's would need a function
        // it does not have.
        const bool keepsOwnAccess =
            data.details.isCustom && (((flags & WriteAccess) && !data.details.writeFunction) ||
                                      ((flags & ReadAccess) && !data.details.readFunction));
        if (!keepsOwnAccess)
            data.details.accessMode = flags;
    }
    if (list.isEmpty())
        return true;
    Attributes::AttributeCreateData::GetListMetaTypeId();
    const auto observer =
        pool.startCreateTask(self(), QString(), QVariant::fromValue(list), waitPoint);
    if (!observer || !observer->wait(-1))
        return false;
    return observer->getLastValue().second;
}

// Returns false, so loadAttributes() fails for a class that does not override this.
bool Backend::loadAttributesCreateDataInternal(Attributes::AttributesCreateData &)
{
    MODULE_LOG().warning() << "Backend::loadAttributesCreateDataInternal() default implementation "
                              "called for backend="
                           << getId() << " no attribute create data elments created";
    return false;
}

} // namespace Bramlet::AppConfig::Backends
