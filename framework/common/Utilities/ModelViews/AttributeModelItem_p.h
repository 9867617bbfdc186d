#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVector>

namespace Utilities::ModelViews {

// The children of an attribute tree item in their order, with indexes by name (column 0) and
// by item so that finding a child and a child's row do not walk the siblings. Both indexes are
// kept in step with every insertion; a deleted child stays listed as a null entry, and the
// indexes skip it as the list walk would.
template<typename Item> class ItemChildren
{
public:
    ItemChildren() = default;
    ItemChildren(const ItemChildren &) = delete;
    ItemChildren &operator=(const ItemChildren &) = delete;

    // Deletes the children that still exist.
    ~ItemChildren()
    {
        for (const auto &child : m_children)
            delete child.data();
    }

    // False for a null pointer or an item that is already a child.
    bool add(const QPointer<Item> &child)
    {
        if (child.isNull() || rowOf(child.data()) >= 0)
            return false;
        m_rows.insert(child.data(), m_children.size());
        m_children.append(child);
        // An indexed child comes first; an indexed one that was deleted is replaced by the next
        // lookup, which finds the first of the name among all, this one included.
        const QString id = child->getDataByColumn(0).toString();
        if (!m_byId.contains(id))
            m_byId.insert(id, child);
        return true;
    }

    // The first existing child whose name is the id; a child without data has an empty name.
    // The id is only compared, never kept: it may be a view into another string.
    QPointer<Item> byId(const QString &id)
    {
        const auto it = m_byId.find(id);
        if (it == m_byId.end())
            return nullptr;
        if (!it->isNull())
            return *it;
        // The indexed child was deleted: a later one of the same name takes its place.
        for (const auto &child : m_children) {
            if (child && child->getDataByColumn(0).toString() == id) {
                *it = child;
                return child;
            }
        }
        m_byId.erase(it);
        return nullptr;
    }

    QPointer<Item> byRow(quint64 row) const
    {
        const int position = static_cast<int>(row);
        if (position < 0 || position >= m_children.size())
            return nullptr;
        return m_children.at(position);
    }

    // -1 when the item is not listed.
    int rowOf(const Item *item) const
    {
        const auto it = m_rows.constFind(item);
        // An address of a deleted child may come back for a new item.
        if (it == m_rows.cend() || m_children.at(*it).data() != item)
            return -1;
        return *it;
    }

    int size() const { return m_children.size(); }

private:
    QVector<QPointer<Item>> m_children;
    QHash<QString, QPointer<Item>> m_byId;
    QHash<const Item *, int> m_rows;
};

} // namespace Utilities::ModelViews
