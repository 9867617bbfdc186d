#include "AttributeModelItem.h"
#include "Utilities/ModelViews/AttributeModelItem_p.h"

namespace Utilities::ModelViews {

AttributeModelItem::AttributeModelItem(const QList<QVariant> &data,
                                       const QPointer<AttributeModelItem> &parent)
    : m_data(data), m_parent(parent)
{}

AttributeModelItem::~AttributeModelItem()
{
    m_children.reset();
}

bool AttributeModelItem::addChild(QPointer<AttributeModelItem> child)
{
    // Most items are leaves: the children's list and indexes come with the first child.
    if (!m_children)
        m_children = std::make_unique<ItemChildren<AttributeModelItem>>();
    return m_children->add(child);
}

QPointer<AttributeModelItem> AttributeModelItem::getChildById(const QString &id)
{
    return m_children ? m_children->byId(id) : nullptr;
}

QPointer<AttributeModelItem> AttributeModelItem::getChildByRow(const quint64 &row)
{
    return m_children ? m_children->byRow(row) : nullptr;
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
    return m_children ? static_cast<quint64>(m_children->size()) : 0;
}

int AttributeModelItem::getRow() const
{
    if (m_parent.isNull())
        return 0;
    return m_parent->m_children ? m_parent->m_children->rowOf(this) : -1;
}

QPointer<AttributeModelItem> AttributeModelItem::parent() const
{
    return m_parent;
}

} // namespace Utilities::ModelViews
