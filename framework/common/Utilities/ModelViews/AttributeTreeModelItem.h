#pragma once

#include <Shared/Export.h>

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVector>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class AttributeInterface;
}

namespace Utilities::ModelViews {

template<typename Item> class ItemChildren;

// A node of the live attribute tree: the tree operations of AttributeModelItem, plus the
// attribute the item was created for (null for path elements and the root).
class QUENBY_EXPORT AttributeTreeModelItem : public QObject
{
    Q_OBJECT

public:
    using AttributePtr = std::shared_ptr<const Bramlet::AppConfig::Interfaces::AttributeInterface>;

    // Does not add itself to the parent's children.
    AttributeTreeModelItem(QVector<QVariant> data, AttributePtr attribute,
                           const QPointer<AttributeTreeModelItem> &parent);
    ~AttributeTreeModelItem() override;

    bool addChild(QPointer<AttributeTreeModelItem> child);
    QPointer<AttributeTreeModelItem> getChildById(const QString &id);
    QPointer<AttributeTreeModelItem> getChildByRow(const quint64 &row);
    quint64 getColumnCount() const;
    QVariant getDataByColumn(const int &column) const;
    quint64 getNumberOfChildren() const;
    int getRow() const;
    QPointer<AttributeTreeModelItem> parent() const;
    AttributePtr getAttribute() const;
    void setAttribute(AttributePtr attribute);

private:
    std::unique_ptr<ItemChildren<AttributeTreeModelItem>> m_children;
    QVector<QVariant> m_data;
    AttributePtr m_attribute;
    QPointer<AttributeTreeModelItem> m_parent;
};

} // namespace Utilities::ModelViews
