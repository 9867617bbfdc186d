#pragma once

#include <Bramlet/AppConfig/Attributes/AttributeCreateData.h>
#include <Bramlet/AppConfig/Backends/BackendFactory.h>
#include <Bramlet/AppConfig/Backends/utils/BackendInterfaceProvider.h>
#include <Bramlet/Notification/NotificationPoints.h>

namespace Bramlet::Notification {
class ThreadPool;
}

namespace Bramlet::AppConfig::Backends {

// A node of the configuration tree that owns the attributes below it: it loads them from its
// source as its descendants and writes them back. Everything it saves lives in its subtree.
class Backend : public utils::BackendInterfaceProvider
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<Backend>;
    using WeakPtr = std::weak_ptr<Backend>;

    explicit Backend(const BackendCreateData &data);

    // Creates the attributes of loadAttributesCreateDataInternal below this node in one task
    // on the pool and waits for it up to the point; true without a task when there are none.
    virtual bool loadAttributes(Notification::ThreadPool &pool,
                                const Notification::CreatePoint &waitPoint);
    virtual bool saveAttributes() = 0;

    // Owns a new backend of class T the way the tree owns its nodes.
    template<typename T> static Ptr Create(const BackendCreateData &data)
    {
        return Ptr(new T(data),
                   [](T *backend) { Shared::Hierarchy::HierarchyNode::Release(backend); });
    }
protected:
    ~Backend() override;

    // Appends the create data of the attributes the source provides; paths relative to this
    // node.
    virtual bool loadAttributesCreateDataInternal(Attributes::AttributesCreateData &out);
};

} // namespace Bramlet::AppConfig::Backends
