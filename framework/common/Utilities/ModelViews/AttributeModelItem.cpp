#include "AttributeModelItem.h"
#include "Utilities/ModelViews/AttributeModelItem_p.h"

namespace Utilities::ModelViews {

AttributeModelItem::AttributeModelItem(const QList<QVariant> &data,
                                       const QPointer<AttributeModelItem> &parent)
    : m_data(data), m_parent(parent)
{}

AttributeModelItem::~AttributeModelItem()
{
    ItemChildren::DeleteAll(m_children);
}

bool AttributeModelItem::addChild(QPointer<AttributeModelItem> child)
{
    return ItemChildren::Add(m_children, child);
}

QPointer<AttributeModelItem> AttributeModelItem::getChildById(const QString &id)
{
    return ItemChildren::ById(m_children, id);
}

QPointer<AttributeModelItem> AttributeModelItem::getChildByRow(const quint64 &row)
{
    return ItemChildren::ByRow(m_children, row);
}

quint64 AttributeModelItem::getColumnCount() const
{
    return static_cast<quint64>(m_data.size());
}

QVariant AttributeModelItem::getDataByColumn(const int &column) const
{
    return m_data.value(column);
}

quint64 AttributeModelItem::getNumberOfChildren() const
{
    return static_cast<quint64>(m_children.size());
}

int AttributeModelItem::getRow() const
{
    if (m_parent.isNull())
        return 0;
    return m_parent->m_children.indexOf(const_cast<AttributeModelItem *>(this));
}

QPointer<AttributeModelItem> AttributeModelItem::parent() const
{
    return m_parent;
}

} // namespace Utilities::ModelViews
