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

using AttributeTreeViewModelAttribute =
    std::shared_ptr<const Bramlet::AppConfig::Interfaces::AttributeInterface>;

QString AttributeTreeViewModelValueText(const AttributeTreeViewModelAttribute &attribute)
{
    return attribute->getValue<QString>(QString()).simplified();
}

// Splits as the repository splits a path: at each separator, keeping empty elements.
void AttributeTreeViewModelSplit(const QString &path, const QString &separator,
                                 std::vector<QStringView> &elements)
{
    elements.clear();
    const QStringView whole(path);
    int from = 0;
    for (int at; !separator.isEmpty() && (at = path.indexOf(separator, from)) >= 0;
         from = at + separator.size())
        elements.push_back(whole.mid(from, at - from));
    elements.push_back(whole.mid(from));
}

} // namespace

// The tree as one array of nodes (the root at 0) and an open-addressed table from (parent,
// name) to a node, so that neither a node nor its index entry is allocated on its own. Nodes are
// only added, in the order the repository lists the attributes; a name is unique among siblings.
struct AttributeTreeViewModel::Tree
{
    struct Node
    {
        QString name;
        AttributeTreeViewModelAttribute attribute;
        int parent = -1;
        int row = 0;
        std::vector<int> children;
    };

    explicit Tree(int expected = 0)
    {
        nodes.reserve(static_cast<size_t>(expected) + 1);
        nodes.emplace_back();
        int capacity = 16;
        while (capacity < 2 * (expected + 1))
            capacity *= 2;
        slots.assign(static_cast<size_t>(capacity), -1);
    }

    // The node of that name below the parent, -1 when there is none.
    int find(int parent, QStringView name) const
    {
        const size_t mask = slots.size() - 1;
        for (size_t slot = hash(parent, name) & mask;; slot = (slot + 1) & mask) {
            const int node = slots[slot];
            if (node < 0)
                return -1;
            const Node &candidate = nodes[static_cast<size_t>(node)];
            if (candidate.parent == parent && QStringView(candidate.name) == name)
                return node;
        }
    }

    // The caller has made sure that the parent has no child of this name.
    int add(int parent, QString name, AttributeTreeViewModelAttribute attribute)
    {
        const int node = static_cast<int>(nodes.size());
        Node &parentNode = nodes[static_cast<size_t>(parent)];
        Node child;
        child.row = static_cast<int>(parentNode.children.size());
        parentNode.children.push_back(node);
        child.name = std::move(name);
        child.attribute = std::move(attribute);
        child.parent = parent;
        nodes.push_back(std::move(child));
        if (2 * nodes.size() > slots.size())
            grow();
        else
            place(node);
        return node;
    }

    const Node &at(int node) const { return nodes[static_cast<size_t>(node)]; }
    Node &at(int node) { return nodes[static_cast<size_t>(node)]; }

    std::vector<Node> nodes;
    std::vector<int> slots;

private:
    static size_t hash(int parent, QStringView name)
    {
        return qHash(name, static_cast<uint>(parent) * 2654435761u);
    }

    void place(int node)
    {
        const Node &entry = at(node);
        const size_t mask = slots.size() - 1;
        size_t slot = hash(entry.parent, entry.name) & mask;
        while (slots[slot] >= 0)
            slot = (slot + 1) & mask;
        slots[slot] = node;
    }

    void grow()
    {
        slots.assign(slots.size() * 2, -1);
        for (int node = 1; node < static_cast<int>(nodes.size()); ++node)
            place(node);
    }
};

AttributeTreeViewModel::AttributeTreeViewModel(const QString &path, QObject *parent)
    : AttributeTreeViewModel(parent)
{
    setupModel(path);
}

AttributeTreeViewModel::AttributeTreeViewModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_tree(std::make_unique<Tree>())
    , m_repository(GetAppConfigRepositoryInterface())
    , m_utils(std::make_shared<AttributeTreeViewModelUtils>())
    , m_inputDialogs(new Widgets::AttributeTreeModelInputDialogs(nullptr))
{}

AttributeTreeViewModel::~AttributeTreeViewModel()
{
    if (m_notificationWrapper)
        m_notificationWrapper->setActive(false);
    delete m_inputDialogs.data();
}

void AttributeTreeViewModel::resetModel(const QString &path)
{
    beginResetModel();
    // The replaced tree goes once the views have let go of its indexes (they may paint it while
    // the read serves the event loop), and at once: deferred deletions would pile up trees when
    // reads follow each other without a return to the event loop.
    const std::unique_ptr<Tree> replaced = createRootNode();
    setupModel(path);
    endResetModel();
}

std::unique_ptr<AttributeTreeViewModel::Tree> AttributeTreeViewModel::createRootNode()
{
    std::unique_ptr<Tree> replaced = std::move(m_tree);
    m_tree = std::make_unique<Tree>();
    return replaced;
}

void AttributeTreeViewModel::setLstBackendName(const QStringList &names)
{
    m_backendNames = names;
}

void AttributeTreeViewModel::setLstBackendPath(const QStringList &paths)
{
    m_backendPaths = paths;
}

void AttributeTreeViewModel::setupModel(const QString &path)
{
    if (!m_repository) {
        MODULE_LOG().warning() << "AttributeTreeViewModel::setupModel() configuration repository "
                                  "not available, the tree stays empty";
        return;
    }
    setupModelData(path, *m_tree);
    m_notificationWrapper = std::make_shared<NotificationWrapper>(
        m_repository, QStringList{path, QStringLiteral("*")}, true, true);
    connect(m_notificationWrapper.get(), &NotificationWrapper::updateSuccessful, this,
            &AttributeTreeViewModel::onUpdateSuccessful);
}

void AttributeTreeViewModel::setupModelData(const QString &path, Tree &tree)
{
    const auto attributes = m_repository->getAttributesQueryInterface()->queryAttributes(path);
    AttributeTreeProgress progress(QStringLiteral("Refreshing Attribute List Please Wait.."),
                                   attributes.size());
    // The path elements are views into the full path; only a new node copies its name.
    m_separator = m_repository->getPathFromPathElements({QString(), QString()});
    tree = Tree(attributes.size());
    // Siblings follow each other: the nodes of the previous path's leading elements are taken
    // again without a lookup as long as the elements are the same.
    QString previousPath;
    std::vector<QStringView> elements;
    std::vector<QStringView> previous;
    std::vector<int> nodes;
    std::vector<int> previousNodes;
    for (const auto &attribute : attributes) {
        if (attribute) {
            const QString fullPath = attribute->getPath();
            AttributeTreeViewModelSplit(fullPath, m_separator, elements);
            nodes.resize(elements.size());
            int current = 0;
            size_t i = 0;
            for (; i < elements.size() && i < previous.size() && elements[i] == previous[i]; ++i)
                current = nodes[i] = previousNodes[i];
            for (; i < elements.size(); ++i) {
                int child = tree.find(current, elements[i]);
                if (child < 0)
                    child = tree.add(current, elements[i].toString(),
                                     i + 1 == elements.size() ? attribute : nullptr);
                current = nodes[i] = child;
            }
            // The views stay valid while the previous path's text is held.
            previousPath = fullPath;
            elements.swap(previous);
            nodes.swap(previousNodes);
        }
        progress.advance();
    }
}

void AttributeTreeViewModel::onUpdateSuccessful(const QString &fullPath, const QVariant &,
                                                const QVariant &oldValue)
{
    std::vector<QStringView> elements;
    AttributeTreeViewModelSplit(fullPath, m_separator, elements);
    int node = 0;
    for (const QStringView element : elements) {
        node = m_tree->find(node, element);
        if (node < 0)
            return;
    }
    // Only the node made for this attribute follows it, not a path element of that name.
    auto &entry = m_tree->at(node);
    if (node == 0 || !entry.attribute)
        return;
    if (!oldValue.isValid())
        entry.attribute = m_repository->getAttributesQueryInterface()->getAttribute(fullPath);
    Q_EMIT dataChanged(createIndex(entry.row, 0, quintptr(node)),
                       createIndex(entry.row, 1, quintptr(node)));
}

int AttributeTreeViewModel::nodeOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<int>(index.internalId()) : 0;
}

QModelIndex AttributeTreeViewModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    const auto &children = m_tree->at(nodeOf(parent)).children;
    if (row >= static_cast<int>(children.size()))
        return {};
    return createIndex(row, column, quintptr(children[static_cast<size_t>(row)]));
}

QModelIndex AttributeTreeViewModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    const int parentNode = m_tree->at(nodeOf(index)).parent;
    if (parentNode <= 0)
        return {};
    return createIndex(m_tree->at(parentNode).row, 0, quintptr(parentNode));
}

int AttributeTreeViewModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(m_tree->at(nodeOf(parent)).children.size());
}

int AttributeTreeViewModel::columnCount(const QModelIndex &) const
{
    return 2;
}

QVariant AttributeTreeViewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const auto &node = m_tree->at(nodeOf(index));
    if (index.column() == 0)
        return node.name;
    if (index.column() == 1 && node.attribute)
        return AttributeTreeViewModelValueText(node.attribute);
    return {};
}

QVariant AttributeTreeViewModel::headerData(int section, Qt::Orientation orientation,
                                            int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    if (section == 0)
        return QStringLiteral("Attribute");
    if (section == 1)
        return QStringLiteral("Value");
    return {};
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
