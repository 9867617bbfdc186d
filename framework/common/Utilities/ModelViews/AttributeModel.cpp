#include "AttributeModel.h"

#include "Utilities/CoreLibrary.h"

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Shared/Logging/Log.h>

namespace Utilities::ModelViews {

AttributeModel::AttributeModel(const QString &path, QObject *parent)
    : QAbstractItemModel(parent), m_repository(GetAppConfigRepositoryInterface())
{
    m_rootItem =
        new AttributeModelItem({QStringLiteral("Attribute"), QStringLiteral("Value")}, nullptr);
    setupModelData(path);
}

AttributeModel::~AttributeModel()
{
    delete m_rootItem.data();
}

void AttributeModel::setupModelData(const QString &path)
{
    const auto query = m_repository ? m_repository->getAttributesQueryInterface() : nullptr;
    if (!query) {
        MODULE_LOG().warning() << "AttributeModel::setupModelData() configuration repository "
                                  "not available, the model stays empty";
        return;
    }
    const auto attributes = query->queryAttributes(path);
    for (const auto &attribute : attributes) {
        if (!attribute)
            continue;
        const QStringList elements = m_repository->getPathElementsFromPath(attribute->getPath());
        QPointer<AttributeModelItem> current = m_rootItem;
        for (int i = 0; i < elements.size(); ++i) {
            QPointer<AttributeModelItem> child = current->getChildById(elements.at(i));
            if (!child) {
                const QVariant value =
                    i + 1 == elements.size()
                        ? QVariant(attribute->getValue<QString>(QString()).simplified())
                        : QVariant();
                child = new AttributeModelItem({elements.at(i), value}, current);
                current->addChild(child);
            }
            current = child;
        }
    }
}

AttributeModelItem *AttributeModel::itemOf(const QModelIndex &index) const
{
    if (index.isValid())
        return static_cast<AttributeModelItem *>(index.internalPointer());
    return m_rootItem.data();
}

QModelIndex AttributeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    AttributeModelItem *parentItem = itemOf(parent);
    if (!parentItem)
        return {};
    const QPointer<AttributeModelItem> child = parentItem->getChildByRow(row);
    if (!child)
        return {};
    return createIndex(row, column, child.data());
}

QModelIndex AttributeModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    const QPointer<AttributeModelItem> parentItem = itemOf(index)->parent();
    if (!parentItem || parentItem == m_rootItem)
        return {};
    return createIndex(parentItem->getRow(), 0, parentItem.data());
}

int AttributeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    const AttributeModelItem *item = itemOf(parent);
    return item ? static_cast<int>(item->getNumberOfChildren()) : 0;
}

int AttributeModel::columnCount(const QModelIndex &parent) const
{
    const AttributeModelItem *item = itemOf(parent);
    return item ? static_cast<int>(item->getColumnCount()) : 0;
}

QVariant AttributeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return itemOf(index)->getDataByColumn(index.column());
}

QVariant AttributeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) ||
        !m_rootItem)
        return {};
    return m_rootItem->getDataByColumn(section);
}

Qt::ItemFlags AttributeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return QAbstractItemModel::flags(index);
}

} // namespace Utilities::ModelViews
