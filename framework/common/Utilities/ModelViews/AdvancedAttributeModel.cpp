/*
 * Lists configuration attributes as a table, one row per full path. The parallel lists m_names,
 * m_fullPaths and m_values hold the rows and must keep the same length, so rows are added and
 * removed only in insertRows and removeRows. loadCustomAttributeList and dropMimeData both append
 * an empty row and then fill it through updateData. While rows exist, a timer reads their values
 * again through readValue.
 */
#include "AdvancedAttributeModel.h"

#include "Utilities/CoreLibrary.h"

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Shared/Logging/Log.h>

#include <QDataStream>
#include <QMimeData>
#include <QTimer>

namespace Utilities::ModelViews {

namespace {

const QString AdvancedAttributeModelMimeType = QStringLiteral("text/plain");

// The count stays last so that it follows from the entries before it: columns 0 to 4 give 5. A new
// column needs a case in both data() and headerData().
enum AdvancedAttributeModelColumn {
    AdvancedAttributeModelNameColumn,
    AdvancedAttributeModelValueColumn,
    AdvancedAttributeModelTypeColumn,
    AdvancedAttributeModelValidColumn,
    AdvancedAttributeModelFullPathColumn,
    AdvancedAttributeModelColumnCount
};

} // namespace

AdvancedAttributeModel::AdvancedAttributeModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_repository(GetAppConfigRepositoryInterface())
    , m_refreshTimer(new QTimer(this))
{
    if (!m_repository)
        MODULE_LOG().warning() << "AdvancedAttributeModel::AdvancedAttributeModel() "
                                  "configuration repository not available";
    connect(m_refreshTimer, &QTimer::timeout, this, &AdvancedAttributeModel::refreshAttributeValue);
    // Runs while rows are listed: an empty list has nothing to read, and its view would lay out
    // its header again every second.
    m_refreshTimer->setInterval(1000);
}

AdvancedAttributeModel::~AdvancedAttributeModel()
{
    if (m_refreshTimer->isActive())
        m_refreshTimer->stop();
    // Deleting the timer also takes it out of the model's children, so the QObject destructor does
    // not delete it a second time.
    delete m_refreshTimer;
}

// Gives an invalid QVariant when there is no repository, no query interface or the read fails; the
// "Is Valid" column then shows false.
QVariant AdvancedAttributeModel::readValue(const QString &path) const
{
    QVariant value;
    const auto query = m_repository ? m_repository->getAttributesQueryInterface() : nullptr;
    // Drops whatever a failed read may have left in the value.
    if (query && !query->readAttributeValue(path, value, 0))
        value = QVariant();
    return value;
}

// Skips paths already listed and paths without an attribute. Each row is filled before the next
// path is checked, so A, B, A adds A and B once each.
void AdvancedAttributeModel::loadCustomAttributeList(QStringList paths)
{
    const auto query = m_repository ? m_repository->getAttributesQueryInterface() : nullptr;
    if (!query)
        return;
    for (const QString &path : qAsConst(paths)) {
        if (m_fullPaths.contains(path))
            continue;
        const auto attribute = query->getAttribute(path);
        if (!attribute)
            continue;
        const QString name = attribute->getName();
        QVariant value;
        if (!attribute->readValue(value, 0))
            value = QVariant();
        // Taken before the insertion, this is the number of the new row: with 3 rows listed it is
        // 3, and index(3, 0) is valid only after insertRows.
        const int row = rowCount();
        insertRows(0, 1);
        updateData(index(row, 0), path, name, value);
    }
}

QStringList AdvancedAttributeModel::getAttributeFullPathList() const
{
    return m_fullPaths;
}

// Fills the last row of the lists. The index does not choose the row, it only has to be valid and
// is announced as changed, so callers pass the row they have just appended.
bool AdvancedAttributeModel::updateData(const QModelIndex &index, const QVariant &fullPath,
                                        const QVariant &name, const QVariant &value)
{
    if (!index.isValid() || m_fullPaths.isEmpty())
        return false;
    const int last = m_fullPaths.size() - 1;
    m_fullPaths[last] = fullPath.toString();
    m_names[last] = name.toString();
    m_values[last] = value;
    Q_EMIT dataChanged(index, index);
    return true;
}

int AdvancedAttributeModel::rowCount(const QModelIndex &) const
{
    return m_fullPaths.size();
}

int AdvancedAttributeModel::columnCount(const QModelIndex &) const
{
    return AdvancedAttributeModelColumnCount;
}

QVariant AdvancedAttributeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
        return {};
    const QVariant &value = m_values.at(index.row());
    switch (index.column()) {
    case AdvancedAttributeModelNameColumn:
        return m_names.at(index.row());
    case AdvancedAttributeModelValueColumn:
        // A string list is shown on one line: "a" and "b" become "a,b".
        if (value.userType() == QMetaType::QStringList)
            return value.toStringList().join(QLatin1Char(','));
        // QVariant::toString() gives an empty string for a variant list, so a fixed hint is shown
        // instead.
        if (value.userType() == QMetaType::QVariantList)
            return QStringLiteral("Double Click To See Value");
        return value.toString();
    case AdvancedAttributeModelTypeColumn:
        // An invalid value has a null type name, which leaves this cell empty.
        return QString::fromLatin1(value.typeName());
    case AdvancedAttributeModelValidColumn:
        return value.isValid();
    case AdvancedAttributeModelFullPathColumn:
        return m_fullPaths.at(index.row());
    default:
        return {};
    }
}

QVariant AdvancedAttributeModel::headerData(int section, Qt::Orientation orientation,
                                            int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case AdvancedAttributeModelNameColumn:
        return QStringLiteral("Attribute Name");
    case AdvancedAttributeModelValueColumn:
        return QStringLiteral("Value");
    case AdvancedAttributeModelTypeColumn:
        return QStringLiteral("Data Type");
    case AdvancedAttributeModelValidColumn:
        return QStringLiteral("Is Valid");
    case AdvancedAttributeModelFullPathColumn:
        return QStringLiteral("Full Attribute Path");
    default:
        return {};
    }
}

QStringList AdvancedAttributeModel::mimeTypes() const
{
    return {AdvancedAttributeModelMimeType};
}

// Reads the payload as a QDataStream of string pairs, full path before name, which is the layout a
// drag source has to write.
bool AdvancedAttributeModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                          int column, const QModelIndex &)
{
    if (action == Qt::IgnoreAction)
        return true;
    // A drop that is not on an item comes with column -1, so -1 and 0 both pass.
    if (!data || !data->hasFormat(AdvancedAttributeModelMimeType) || column > 0)
        return false;

    QByteArray bytes = data->data(AdvancedAttributeModelMimeType);
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    QString fullPath;
    QString name;
    bool read = false;
    while (!stream.atEnd()) {
        stream >> fullPath >> name;
        read = true;
    }
    // An empty payload never sets read, and a path already listed is refused as in
    // loadCustomAttributeList.
    if (!read || m_fullPaths.contains(fullPath))
        return false;

    // Only the last pair is taken; rows are appended, so it lands in the last row whatever
    // the drop position.
    insertRows(row, 1);
    // The index is made after the insertion, when rowCount() includes the new row. The value comes
    // from the repository, not from the dropped data.
    updateData(index(rowCount() - 1, 0), fullPath, name, readValue(fullPath));
    return true;
}

Qt::DropActions AdvancedAttributeModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

// Appends empty rows whatever position or parent is asked for. With 4 rows listed and a count of
// 2, rows 4 to 5 are announced and filled in.
bool AdvancedAttributeModel::insertRows(int, int count, const QModelIndex &)
{
    if (count <= 0)
        return false;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + count - 1);
    for (int i = 0; i < count; ++i) {
        m_names.append(QString());
        m_fullPaths.append(QString());
        m_values.append(QVariant(QString()));
    }
    endInsertRows();
    // Started only when idle: start() on a running timer begins its interval anew, so frequent
    // insertions would put off the refresh.
    if (!m_refreshTimer->isActive())
        m_refreshTimer->start();
    return true;
}

bool AdvancedAttributeModel::removeRows(int row, int count, const QModelIndex &)
{
    // The range must lie within the list: with 5 rows, row 3 and count 2 passes, while count 3 is
    // refused because 6 exceeds 5.
    if (row < 0 || count <= 0 || row + count > rowCount())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    // Each pass removes at the same position, because the rows behind it move up by one.
    for (int i = 0; i < count; ++i) {
        m_names.removeAt(row);
        m_fullPaths.removeAt(row);
        m_values.removeAt(row);
    }
    endRemoveRows();
    // The next insertRows starts the timer again.
    if (m_fullPaths.isEmpty())
        m_refreshTimer->stop();
    return true;
}

Qt::ItemFlags AdvancedAttributeModel::flags(const QModelIndex &index) const
{
    // The invalid index stands for the area outside the items; accepting drops there lets the
    // first row be dropped into an empty table.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return QAbstractTableModel::flags(index) | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

// Reads each row's value again by its path. A failed read makes the row invalid until a later one
// succeeds, and the row itself stays listed.
void AdvancedAttributeModel::refreshAttributeValue()
{
    for (int row = 0; row < m_fullPaths.size(); ++row)
        m_values[row] = readValue(m_fullPaths.at(row));
    Q_EMIT dataChanged(QModelIndex(), QModelIndex(), {});
}

} // namespace Utilities::ModelViews
