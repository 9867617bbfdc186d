#pragma once

#include <Shared/Export.h>

#include <Utilities/ModelViews/AttributeModelItem.h>

#include <QAbstractItemModel>
#include <QPointer>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}

namespace Utilities::ModelViews {

// A read-only tree (element name, value text) of the attributes that match a path pattern,
// built once at construction; build a new model to see later changes.
class QUENBY_EXPORT AttributeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    AttributeModel(const QString &path, QObject *parent);
    ~AttributeModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent) const override;
    int columnCount(const QModelIndex &parent) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void setupModelData(const QString &path);
    AttributeModelItem *itemOf(const QModelIndex &index) const;

    QPointer<AttributeModelItem> m_rootItem;
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_repository;
};

} // namespace Utilities::ModelViews
