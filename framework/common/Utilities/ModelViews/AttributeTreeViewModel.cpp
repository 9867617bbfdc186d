#include "AttributeTreeViewModel.h"

#include "Utilities/CoreLibrary.h"
#include "Utilities/ModelViews/AttributeTreeViewModelUtils.h"
#include "Utilities/ModelViews/AttributeTreeViewModelUtils_p.h"
#include "Utilities/ModelViews/Widgets/AttributeTreeModelInputDialogs.h"
#include "Utilities/NotificationWrapper.h"

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Shared/Logging/Log.h>

#include <QDataStream>
#include <QMessageBox>
#include <QMimeData>

namespace Utilities::ModelViews {

namespace {

const QString AttributeTreeViewModelMimeType = QStringLiteral("text/plain");

QString AttributeTreeViewModelValueText(const AttributeTreeModelItem::AttributePtr &attribute)
{
    return attribute->getValue<QString>(QString()).simplified();
}

} // namespace

AttributeTreeViewModel::AttributeTreeViewModel(const QString &path, QObject *parent)
    : AttributeTreeViewModel(parent)
{
    setupModel(path);
}

AttributeTreeViewModel::AttributeTreeViewModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_repository(GetAppConfigRepositoryInterface())
    , m_utils(std::make_shared<AttributeTreeViewModelUtils>())
    , m_inputDialogs(new Widgets::AttributeTreeModelInputDialogs(nullptr))
{
    createRootNode();
}

AttributeTreeViewModel::~AttributeTreeViewModel()
{
    if (m_notificationWrapper)
        m_notificationWrapper->setActive(false);
    delete m_rootItem.data();
    delete m_inputDialogs.data();
}

void AttributeTreeViewModel::resetModel(const QString &path)
{
    beginResetModel();
    // The replaced tree goes once the views have let go of its indexes (they may paint it while
    // the read serves the event loop), and at once: deferred deletions would pile up trees when
    // reads follow each other without a return to the event loop.
    const std::unique_ptr<AttributeTreeModelItem> replaced(m_rootItem.data());
    createRootNode();
    setupModel(path);
    endResetModel();
}

void AttributeTreeViewModel::setLstBackendName(const QStringList &names)
{
    m_backendNames = names;
}

void AttributeTreeViewModel::setLstBackendPath(const QStringList &paths)
{
    m_backendPaths = paths;
}

void AttributeTreeViewModel::createRootNode()
{
    m_items.clear();
    m_rootItem = new AttributeTreeModelItem({QStringLiteral("Attribute"), QStringLiteral("Value")},
                                            nullptr, nullptr);
}

void AttributeTreeViewModel::setupModel(const QString &path)
{
    if (!m_repository) {
        MODULE_LOG().warning() << "AttributeTreeViewModel::setupModel() configuration repository "
                                  "not available, the tree stays empty";
        return;
    }
    setupModelData(path, m_rootItem);
    m_notificationWrapper = std::make_shared<NotificationWrapper>(
        m_repository, QStringList{path, QStringLiteral("*")}, true, true);
    connect(m_notificationWrapper.get(), &NotificationWrapper::updateSuccessful, this,
            &AttributeTreeViewModel::onUpdateSuccessful);
}

void AttributeTreeViewModel::setupModelData(const QString &path,
                                            QPointer<AttributeTreeModelItem> root)
{
    const auto attributes = m_repository->getAttributesQueryInterface()->queryAttributes(path);
    AttributeTreeProgress progress(QStringLiteral("Refreshing Attribute List Please Wait.."),
                                   attributes.size());
    // The path elements are views into the full path, split as the repository splits a path
    // (at each separator, keeping empty elements); only a new item copies its name.
    const QString separator = m_repository->getPathFromPathElements({QString(), QString()});
    m_items.reserve(attributes.size());
    for (const auto &attribute : attributes) {
        if (attribute && root) {
            const QString fullPath = attribute->getPath();
            const QVector<QStringRef> elements =
                fullPath.splitRef(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
            QPointer<AttributeTreeModelItem> current = root;
            for (int i = 0; i < elements.size(); ++i) {
                const QStringRef &element = elements.at(i);
                QPointer<AttributeTreeModelItem> child =
                    current->getChildById(QString::fromRawData(element.unicode(), element.size()));
                if (!child) {
                    // The value text is made when a view asks for it (data()).
                    const bool own = i + 1 == elements.size();
                    child = new AttributeTreeModelItem({element.toString(), QVariant()},
                                                       own ? attribute : nullptr, current);
                    current->addChild(child);
                    if (own)
                        m_items.insert(fullPath, child);
                }
                current = child;
            }
        }
        progress.advance();
    }
}

void AttributeTreeViewModel::onUpdateSuccessful(const QString &fullPath, const QVariant &,
                                                const QVariant &oldValue)
{
    const QPointer<AttributeTreeModelItem> item = m_items.value(fullPath);
    if (!item)
        return;
    if (!oldValue.isValid() && m_repository)
        item->setAttribute(m_repository->getAttributesQueryInterface()->getAttribute(fullPath));
    const int row = item->getRow();
    Q_EMIT dataChanged(createIndex(row, 0, item.data()),
                       createIndex(row, static_cast<int>(item->getColumnCount()) - 1, item.data()));
}

AttributeTreeModelItem *AttributeTreeViewModel::itemOf(const QModelIndex &index) const
{
    if (index.isValid())
        return static_cast<AttributeTreeModelItem *>(index.internalPointer());
    return m_rootItem.data();
}

QModelIndex AttributeTreeViewModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    AttributeTreeModelItem *parentItem = itemOf(parent);
    if (!parentItem)
        return {};
    const QPointer<AttributeTreeModelItem> child = parentItem->getChildByRow(row);
    if (!child)
        return {};
    return createIndex(row, column, child.data());
}

QModelIndex AttributeTreeViewModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    const QPointer<AttributeTreeModelItem> parentItem = itemOf(index)->parent();
    if (!parentItem || parentItem == m_rootItem)
        return {};
    return createIndex(parentItem->getRow(), 0, parentItem.data());
}

int AttributeTreeViewModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    const AttributeTreeModelItem *item = itemOf(parent);
    return item ? static_cast<int>(item->getNumberOfChildren()) : 0;
}

int AttributeTreeViewModel::columnCount(const QModelIndex &parent) const
{
    const AttributeTreeModelItem *item = itemOf(parent);
    return item ? static_cast<int>(item->getColumnCount()) : 0;
}

QVariant AttributeTreeViewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const AttributeTreeModelItem *item = itemOf(index);
    if (index.column() == 0)
        return item->getDataByColumn(0);
    const auto attribute = item->getAttribute();
    if (index.column() == 1 && attribute)
        return AttributeTreeViewModelValueText(attribute);
    return {};
}

QVariant AttributeTreeViewModel::headerData(int section, Qt::Orientation orientation,
                                            int role) const
{
    if (!m_rootItem || orientation != Qt::Horizontal ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_rootItem->getDataByColumn(section);
}

QStringList AttributeTreeViewModel::mimeTypes() const
{
    return {AttributeTreeViewModelMimeType};
}

QMimeData *AttributeTreeViewModel::mimeData(const QModelIndexList &indexes) const
{
    auto *mimeData = new QMimeData();
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    if (!indexes.isEmpty() && m_repository) {
        const QModelIndex dragged = indexes.last();
        QStringList elements;
        for (QModelIndex current = dragged.sibling(dragged.row(), 0); current.isValid();
             current = current.parent())
            elements.prepend(current.data(Qt::DisplayRole).toString());
        stream << m_repository->getPathFromPathElements(elements) << elements.last();
    }
    mimeData->setData(AttributeTreeViewModelMimeType, bytes);
    return mimeData;
}

bool AttributeTreeViewModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int,
                                          int column, const QModelIndex &parent)
{
    if (action == Qt::IgnoreAction)
        return true;
    if (!data || !data->hasFormat(AttributeTreeViewModelMimeType) || column > 0)
        return false;

    QByteArray bytes = data->data(AttributeTreeViewModelMimeType);
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    QString sourcePath;
    QString name;
    while (!stream.atEnd())
        stream >> sourcePath >> name;
    if (sourcePath.isEmpty())
        return false;

    const QString targetPath = m_utils->retriveAttributePathFromIndex(parent);
    if (m_inputDialogs->showConfirmationDialog(
            QStringLiteral("Do You Want To Move The Attribute ?"), name) != QMessageBox::Yes)
        return false;
    bool asChild = true;
    if (!m_inputDialogs->showAttributePasteDialog(QString(), QStringLiteral("Attribute Name"), name,
                                                  asChild))
        return false;
    if (name.isEmpty())
        return true;

    QString newPath;
    if (asChild) {
        newPath = targetPath + QLatin1Char('.') + name;
    } else {
        const int dot = targetPath.lastIndexOf(QLatin1Char('.'));
        newPath = dot > 0 ? targetPath.left(dot) + QLatin1Char('.') + name : name;
    }
    m_utils->moveAttribute(sourcePath, newPath);
    Q_EMIT refreshAttributeTree();
    return true;
}

Qt::ItemFlags AttributeTreeViewModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return QAbstractItemModel::flags(index) | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

} // namespace Utilities::ModelViews
