#pragma once

#include <Shared/Export.h>

#include <QAbstractItemModel>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}

namespace Utilities {
class NotificationWrapper;
}

namespace Utilities::ModelViews {

class AttributeTreeViewModelUtils;
namespace Widgets {
class AttributeTreeModelInputDialogs;
}

// The configuration browser's attribute tree (element name, live value) for a path pattern.
// It follows value changes of the attributes it shows, can be rebuilt with a new pattern, and
// moves an attribute subtree that is dragged onto another item. The nodes are plain entries of
// one array (an index's internal id is its node's position), built anew by every read.
class QUENBY_EXPORT AttributeTreeViewModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    AttributeTreeViewModel(const QString &path, QObject *parent);
    // Only the header row; nothing is shown or watched until resetModel.
    explicit AttributeTreeViewModel(QObject *parent);
    ~AttributeTreeViewModel() override;

    void resetModel(const QString &path);
    // Kept for the owner; the model itself does not use them.
    void setLstBackendName(const QStringList &names);
    void setLstBackendPath(const QStringList &paths);

    QModelIndex index(int row, int column, const QModelIndex &parent) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent) const override;
    int columnCount(const QModelIndex &parent) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    // An attribute was moved by drag and drop; the owner rebuilds the tree.
    void refreshAttributeTree();

private:
    struct Tree;

    // Replaces the tree by one that holds only the root; returns the replaced tree.
    std::unique_ptr<Tree> createRootNode();
    void setupModel(const QString &path);
    void setupModelData(const QString &path, Tree &tree);
    void onUpdateSuccessful(const QString &fullPath, const QVariant &newValue,
                            const QVariant &oldValue);
    int nodeOf(const QModelIndex &index) const;

    std::unique_ptr<Tree> m_tree;
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_repository;
    QStringList m_backendNames;
    QStringList m_backendPaths;
    std::shared_ptr<AttributeTreeViewModelUtils> m_utils;
    QPointer<Widgets::AttributeTreeModelInputDialogs> m_inputDialogs;
    QString m_separator;
    std::shared_ptr<NotificationWrapper> m_notificationWrapper;
};

} // namespace Utilities::ModelViews
