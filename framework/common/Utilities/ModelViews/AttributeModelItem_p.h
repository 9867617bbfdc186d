#pragma once

#include <QList>
#include <QPointer>
#include <QString>

// The child list operations that the two attribute tree item classes share.
namespace Utilities::ModelViews::ItemChildren {

template<typename Item> bool Add(QList<QPointer<Item>> &children, const QPointer<Item> &child)
{
    if (child.isNull() || children.contains(child))
        return false;
    children.append(child);
    return true;
}

// The first child whose name (column 0) is the id; a child without data has an empty name.
template<typename Item>
QPointer<Item> ById(const QList<QPointer<Item>> &children, const QString &id)
{
    for (const auto &child : children) {
        if (child && child->getDataByColumn(0).toString() == id)
            return child;
    }
    return nullptr;
}

template<typename Item> QPointer<Item> ByRow(const QList<QPointer<Item>> &children, quint64 row)
{
    const int position = static_cast<int>(row);
    if (position < 0 || position >= children.size())
        return nullptr;
    return children.at(position);
}

template<typename Item> void DeleteAll(const QList<QPointer<Item>> &children)
{
    for (const auto &child : children)
        delete child.data();
}

} // namespace Utilities::ModelViews::ItemChildren
