#include "AttributeTreeModelItem.h"
#include "Utilities/ModelViews/AttributeModelItem_p.h"

namespace Utilities::ModelViews {

AttributeTreeModelItem::AttributeTreeModelItem(QVector<QVariant> data, AttributePtr attribute,
                                               const QPointer<AttributeTreeModelItem> &parent)
    : m_data(std::move(data)), m_attribute(std::move(attribute)), m_parent(parent)
{}

AttributeTreeModelItem::~AttributeTreeModelItem()
{
    m_children.reset();
}

bool AttributeTreeModelItem::addChild(QPointer<AttributeTreeModelItem> child)
{
    // Most items are leaves: the children's list and indexes come with the first child.
    if (!m_children)
        m_children = std::make_unique<ItemChildren<AttributeTreeModelItem>>();
    return m_children->add(child);
}

QPointer<AttributeTreeModelItem> AttributeTreeModelItem::getChildById(const QString &id)
{
    return m_children ? m_children->byId(id) : nullptr;
}

QPointer<AttributeTreeModelItem> AttributeTreeModelItem::getChildByRow(const quint64 &row)
{
    return m_children ? m_children->byRow(row) : nullptr;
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
    return m_children ? static_cast<quint64>(m_children->size()) : 0;
}

int AttributeTreeModelItem::getRow() const
{
    if (m_parent.isNull())
        return 0;
    return m_parent->m_children ? m_parent->m_children->rowOf(this) : -1;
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
