#pragma once

#include <QHash>
#include <QList>

namespace Shared {

// A table of creators by key. The first registration of a key wins. No locking: registrations
// happen while libraries load, lookups afterwards, unless the deriving class guards them.
template<typename Tag, typename Key, typename Product, typename Creator>
class Factory
{
public:
    using KeyType = Key;
    using ProductType = Product;
    using CreatorType = Creator;

    virtual ~Factory() = default;

    bool registerProduct(const Key &key, const Creator &creator)
    {
        if (m_creators.contains(key))
            return false;
        m_creators.insert(key, creator);
        return true;
    }

    bool unregisterProduct(const Key &key)
    {
        if (m_creators.isEmpty())
            return false;
        return m_creators.remove(key) == 1;
    }

    bool isProductRegistered(const Key &key) const { return m_creators.contains(key); }

    QList<Key> getRegisteredProductIdentifier() const { return m_creators.keys(); }

protected:
    QHash<Key, Creator> getRegisteredProducts() const { return m_creators; }

private:
    QHash<Key, Creator> m_creators;
};

} // namespace Shared
