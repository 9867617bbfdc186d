#include "AttributeTreeModelItem.h"
#include "Utilities/ModelViews/AttributeModelItem_p.h"

namespace Utilities::ModelViews {

AttributeTreeModelItem::AttributeTreeModelItem(const QList<QVariant> &data,
                                               const AttributePtr &attribute,
                                               const QPointer<AttributeTreeModelItem> &parent)
    : m_data(data), m_attribute(attribute), m_parent(parent)
{}

AttributeTreeModelItem::~AttributeTreeModelItem()
{
    ItemChildren::DeleteAll(m_children);
}

bool AttributeTreeModelItem::addChild(QPointer<AttributeTreeModelItem> child)
{
    return ItemChildren::Add(m_children, child);
}

QPointer<AttributeTreeModelItem> AttributeTreeModelItem::getChildById(const QString &id)
{
    return ItemChildren::ById(m_children, id);
}

QPointer<AttributeTreeModelItem> AttributeTreeModelItem::getChildByRow(const quint64 &row)
{
    return ItemChildren::ByRow(m_children, row);
}

quint64 AttributeTreeModelItem::getColumnCount() const
{
    return static_cast<quint64>(m_data.size());
}

QVariant AttributeTreeModelItem::getDataByColumn(const int &column) const
{
    return m_data.value(column);
}

quint64 AttributeTreeModelItem::getNumberOfChildren() const
{
    return static_cast<quint64>(m_children.size());
}

int AttributeTreeModelItem::getRow() const
{
    if (m_parent.isNull())
        return 0;
    return m_parent->m_children.indexOf(const_cast<AttributeTreeModelItem *>(this));
}

QPointer<AttributeTreeModelItem> AttributeTreeModelItem::parent() const
{
    return m_parent;
}

AttributeTreeModelItem::AttributePtr AttributeTreeModelItem::getAttribute() const
{
    return m_attribute;
}

void AttributeTreeModelItem::setAttribute(AttributePtr attribute)
{
    m_attribute = std::move(attribute);
}

} // namespace Utilities::ModelViews
