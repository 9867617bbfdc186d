#pragma once

#include <Shared/Export.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <memory>

namespace Utilities::ModelViews {

template<typename Item> class ItemChildren;

// One node of an attribute tree: column 0 holds the element name, column 1 the value text of
// an attribute (invalid for a node that is only a path element). An item owns its children.
class QUENBY_EXPORT AttributeModelItem : public QObject
{
    Q_OBJECT

public:
    // Does not add itself to the parent's children.
    AttributeModelItem(const QList<QVariant> &data, const QPointer<AttributeModelItem> &parent);
    ~AttributeModelItem() override;

    // False for a null pointer or an item that is already a child.
    bool addChild(QPointer<AttributeModelItem> child);
    QPointer<AttributeModelItem> getChildById(const QString &id);
    QPointer<AttributeModelItem> getChildByRow(const quint64 &row);
    quint64 getColumnCount() const;
    QVariant getDataByColumn(const int &column) const;
    quint64 getNumberOfChildren() const;
    // 0 without a parent, -1 when the parent does not list this item.
    int getRow() const;
    QPointer<AttributeModelItem> parent() const;

private:
    std::unique_ptr<ItemChildren<AttributeModelItem>> m_children;
    QList<QVariant> m_data;
    QPointer<AttributeModelItem> m_parent;
};

} // namespace Utilities::ModelViews
