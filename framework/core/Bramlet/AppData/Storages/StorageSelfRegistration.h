#pragma once

#include <Bramlet/AppData/Storages/StorageImplementation.h>

#include <QStringList>

namespace Bramlet::AppData::Storages {

// The static registration object of one storage class T (constructible from the create data):
// it knows T's type names and hands T's creator to a storage factory when asked.
template<typename T> class StorageSelfRegistration
{
public:
    explicit StorageSelfRegistration(const QStringList &typeNames) : m_typeNames(typeNames) {}
    virtual ~StorageSelfRegistration() = default;

    static StorageImplementation::Ptr Create(const StorageCreateData &createData)
    {
        return StorageImplementation::Ptr(new T(createData),
                                          &Shared::Hierarchy::HierarchyNode::Release);
    }

    QStringList getTypeNames() const { return m_typeNames; }

    // Registers the creator under every name the factory does not hold yet; returns how many.
    int registerTypes(StorageFactory *factory) const
    {
        if (!factory)
            return 0;
        int registered = 0;
        for (const QString &name : m_typeNames) {
            if (!factory->isProductRegistered(name) && factory->registerProduct(name, &Create))
                ++registered;
        }
        return registered;
    }

private:
    const QStringList m_typeNames;
};

} // namespace Bramlet::AppData::Storages
