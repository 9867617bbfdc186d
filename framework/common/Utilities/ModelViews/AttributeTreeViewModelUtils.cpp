/*
 * Carries out whole-subtree operations on the configuration repository and converts between
 * attributes and files. Copy, move and delete share one pattern: list the attributes through the
 * query interface, filter the list to literal paths, then change them one at a time through the
 * manipulation interface while a progress dialog counts along. Export collects the values in
 * memory first and writes the file in one go at the end. Import runs the other way, flattening the
 * JSON object into m_importList and then creating attributes from that list. Errors within a loop
 * do not stop it; copy, move and delete fold them into the returned bool.
 */
#include "AttributeTreeViewModelUtils.h"
#include "Utilities/ModelViews/AttributeTreeViewModelUtils_p.h"

#include "Utilities/CoreLibrary.h"

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Shared/Logging/Log.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <functional>

namespace Utilities::ModelViews {

namespace {

const QString AttributeTreeUtilsNoRepository =
    QStringLiteral("Configuration repository not available");

// The progress dialog is brought up to date after this many steps or this time, whichever
// comes first: serving the event loop per attribute costs more than the work itself.
const int AttributeTreeProgressBatch = 1000;
const qint64 AttributeTreeProgressIntervalMs = 50;

using AttributeTreeUtilsAttributes = QList<Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr>;

// The query takes "*", "?" and "[" as wildcards, which attribute names may hold as well: keep only
// the attribute at the path itself (below it when below is set), so that a name such as "*" does
// not reach its siblings.
AttributeTreeUtilsAttributes AttributeTreeUtilsLiteral(
    const Bramlet::AppConfig::Interfaces::AttributesQueryInterface::Ptr &query, const QString &path,
    bool below)
{
    // The query may return too much when the path itself holds a wildcard. For a path "x.*" with
    // below unset it can return "x.a" and "x.b" too, and the filter then keeps just the attribute
    // literally named "x.*".
    AttributeTreeUtilsAttributes attributes =
        query->queryAttributes(below ? path + QStringLiteral(".*") : path);
    // The trailing dot makes the prefix end at an element boundary: with "a.b." as prefix, "a.b.c"
    // stays and "a.bc" goes.
    const QString prefix = path + QLatin1Char('.');
    attributes.erase(std::remove_if(attributes.begin(), attributes.end(),
                                    [&](const auto &attribute) {
                                        // Null entries stay in the list, since they have no path
                                        // to compare. Whoever walks the result has to test for
                                        // them, which AttributeTreeUtilsProcessed does for copy,
                                        // move and delete.
                                        if (!attribute)
                                            return false;
                                        const QString fullPath = attribute->getPath();
                                        return below ? !fullPath.startsWith(prefix)
                                                     : fullPath != path;
                                    }),
                     attributes.end());
    return attributes;
}

// Everything below the path at any depth, parents first; the attribute at the path alone when
// nothing is below it.
AttributeTreeUtilsAttributes AttributeTreeUtilsSubtree(
    const Bramlet::AppConfig::Interfaces::AttributesQueryInterface::Ptr &query, const QString &path)
{
    // The fallback matters to deleteAttributeTree: once the children are gone, a second call with
    // the same path yields the attribute at the path itself.
    AttributeTreeUtilsAttributes attributes = AttributeTreeUtilsLiteral(query, path, true);
    if (attributes.isEmpty())
        attributes = AttributeTreeUtilsLiteral(query, path, false);
    return attributes;
}

// A move carries the attribute at the path itself as well, which the subtree leaves out when
// there is something below it: its value would be lost with the source. It comes first, so that
// it is moved last.
AttributeTreeUtilsAttributes
AttributeTreeUtilsMoved(const Bramlet::AppConfig::Interfaces::AttributesQueryInterface::Ptr &query,
                        const QString &path)
{
    // The two lists cannot overlap: one holds exact matches of the path, the other paths that
    // continue after it with a dot. Nothing is therefore moved twice.
    return AttributeTreeUtilsLiteral(query, path, false) +
           AttributeTreeUtilsLiteral(query, path, true);
}

// Attributes that are gone, unnamed or being deleted are skipped.
bool AttributeTreeUtilsProcessed(
    const Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr &attribute)
{
    return attribute && !attribute->getPath().isEmpty() && !attribute->isDeleteFlagSet();
}

// Swaps the source part of a path for the target. With source "a.b" and target "x.y", "a.b.c.d"
// leaves the rest ".c.d" and becomes "x.y.c.d"; "a.b" itself leaves an empty rest and becomes
// "x.y".
QString AttributeTreeUtilsNewPath(const QString &sourcePath, const QString &targetPath,
                                  const QString &fullPath)
{
    QString rest = fullPath;
    // The paths passed in come from AttributeTreeUtilsLiteral, so the match is at 0. One
    // occurrence is removed, not all: in "a.b.a.b" the second "a.b" belongs to the rest and must
    // survive.
    const int at = rest.indexOf(sourcePath);
    if (at >= 0)
        rest.remove(at, sourcePath.size());
    return targetPath + rest;
}

QVariant
AttributeTreeUtilsRead(const Bramlet::AppConfig::Interfaces::AttributesQueryInterface::Ptr &query,
                       const QString &path)
{
    QVariant value;
    // A failed read becomes an invalid QVariant, the same result as for an attribute without a
    // value. The text export shows it as type "Invalid" with the text "NULL".
    if (!query->readAttributeValue(path, value, 0))
        return QVariant();
    return value;
}

// Qt's conversion, except that null becomes an invalid value and a whole number an int when
// it fits one, so that exported attributes come back with their types.
QVariant AttributeTreeUtilsImportedValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QVariant();
    case QJsonValue::Double:
        // Every number as a double: Qt's own conversion gives whole numbers as 64-bit integers.
        return value.toDouble();
    case QJsonValue::Array: {
        // Entries are converted one by one instead of through toVariant() on the whole array, so
        // that a null inside a list, at any nesting of lists, also becomes an invalid value.
        QVariantList list;
        for (const QJsonValue &entry : value.toArray())
            list.append(AttributeTreeUtilsImportedValue(entry));
        return list;
    }
    // Booleans, strings and objects end here. An object gets here as an array entry, because
    // convertJsonToAttribute takes other objects apart; it becomes a QVariantMap by Qt's own
    // conversion, so the cases above do not apply to its members.
    default:
        return value.toVariant();
    }
}

// A name from an imported file must not name an empty element or hold the query's wildcards,
// which would let later subtree operations on it reach other attributes.
bool AttributeTreeUtilsImportableName(const QString &relativePath)
{
    static const QRegularExpression unsafe(QStringLiteral("[*?\\[\\]]"));
    // Splitting at the dots exposes empty elements: "a..b" gives "a", "", "b" and is refused, as
    // are ".a", "a." and the empty name. A JSON key that contains a dot itself, such as "a.b",
    // passes and counts as two elements.
    return !relativePath.split(QLatin1Char('.')).contains(QString()) &&
           !relativePath.contains(unsafe);
}

// Hands the path and value of every attribute below the path to the visitor, showing the
// export progress.
void AttributeTreeUtilsExportEach(
    const Bramlet::AppConfig::Interfaces::AttributesQueryInterface::Ptr &query, const QString &path,
    const std::function<void(const QString &, const QVariant &)> &visit)
{
    const auto attributes = query->queryAttributes(path + QLatin1Char('*'));
    AttributeTreeProgress progress(QStringLiteral("Exporting Attribute"), attributes.size());
    for (const auto &attribute : attributes) {
        if (attribute) {
            const QString fullPath = attribute->getPath();
            visit(fullPath, AttributeTreeUtilsRead(query, fullPath));
        }
        // Counted for null entries as well, so that the count reaches the dialog's maximum, which
        // was set from the size of the list.
        progress.advance();
    }
}

} // namespace

// The user cannot end the operation: the dialog has neither a cancel button nor a close hint, and
// it blocks input to the other windows. show() is called at once because QProgressDialog would
// otherwise wait for its minimum duration.
AttributeTreeProgress::AttributeTreeProgress(const QString &label, int count)
    : m_dialog(label, QString(), 1, count, nullptr)
{
    m_dialog.setWindowModality(Qt::ApplicationModal);
    m_dialog.setModal(true);
    m_dialog.setWindowFlags(m_dialog.windowFlags() & ~Qt::WindowCloseButtonHint);
    m_dialog.setCancelButton(nullptr);
    m_dialog.show();
    m_sinceShown.start();
}

// Closing in the destructor ties the dialog to the scope of the operation, so an early return
// takes it down too.
AttributeTreeProgress::~AttributeTreeProgress()
{
    m_dialog.close();
}

// Counts one finished step. To fill the bar, callers need one call per list entry, including
// entries they skip.
void AttributeTreeProgress::advance()
{
    ++m_done;
    // The comparison with the maximum lets the last step through regardless of batch and time.
    // With 2500 steps that all finish within the interval, the dialog is updated at 1000, 2000 and
    // 2500.
    if (m_done - m_shown < AttributeTreeProgressBatch && m_done < m_dialog.maximum() &&
        m_sinceShown.elapsed() < AttributeTreeProgressIntervalMs)
        return;
    m_shown = m_done;
    m_sinceShown.restart();
    // Queued events are handled here, in the middle of the caller's loop. Slots and timers may
    // thus run between two attributes, and code using this class must not assume that a subtree
    // operation is one uninterrupted step.
    m_dialog.setValue(m_done);
    QCoreApplication::processEvents();
}

// The repository is fetched once and kept. If there is none at this point, m_repository stays null
// for the life of the object, and the operations that use it return false.
AttributeTreeViewModelUtils::AttributeTreeViewModelUtils()
    : m_repository(GetAppConfigRepositoryInterface())
{}

AttributeTreeViewModelUtils::~AttributeTreeViewModelUtils() = default;

// Creates a counterpart below the target for each attribute in the source's subtree, with its
// value and access mode. The list is taken before the first creation, so copying into the source's
// own subtree does not pick up the new attributes.
bool AttributeTreeViewModelUtils::copyAttribute(const QString &sourcePath,
                                                const QString &targetPath)
{
    if (!m_repository || sourcePath.isEmpty()) {
        MODULE_LOG().warning() << "AttributeTreeViewModelUtils::copyAttribute() nothing to copy "
                                  "from '"
                               << sourcePath << "'";
        return false;
    }
    const auto query = m_repository->getAttributesQueryInterface();
    const auto manipulation = m_repository->getAttributesManipulationInterface();
    const auto attributes = AttributeTreeUtilsSubtree(query, sourcePath);
    AttributeTreeProgress progress(QStringLiteral("Copying Attribute"), attributes.size());
    bool result = true;
    for (const auto &attribute : attributes) {
        if (AttributeTreeUtilsProcessed(attribute)) {
            const QString fullPath = attribute->getPath();
            const QString newPath = AttributeTreeUtilsNewPath(sourcePath, targetPath, fullPath);
            const bool created = manipulation->createAttribute(
                newPath, AttributeTreeUtilsRead(query, fullPath), Bramlet::Notification::PostCreate,
                attribute->getAccessMode());
            MODULE_LOG().log() << "Attribute '" << newPath << "' Created With Result "
                               << int(created);
            // The creation has already run when the results are combined, so one failure makes the
            // return value false but does not keep the remaining attributes from being tried.
            // Skipped attributes do not affect the result.
            result = result && created;
        }
        progress.advance();
    }
    return result;
}

// Moves by creating at the new path and deleting at the old one, attribute by attribute. There is
// no rollback: after a failure some attributes can be at the target and others still at the
// source. A target is refused when it continues the source after a dot, so "a.b" can move to
// "a.bc" but not to "a.b.c".
bool AttributeTreeViewModelUtils::moveAttribute(const QString &sourcePath,
                                                const QString &targetPath)
{
    // This has to return before the loop: creating and then deleting at one and the same path
    // would remove the attribute.
    if (sourcePath == targetPath)
        return true;
    if (!m_repository || sourcePath.isEmpty()) {
        MODULE_LOG().warning() << "AttributeTreeViewModelUtils::moveAttribute() nothing to move "
                                  "from '"
                               << sourcePath << "'";
        return false;
    }
    // The new attributes would be below the old ones and be moved and deleted with them.
    if (targetPath.startsWith(sourcePath + QLatin1Char('.'))) {
        MODULE_LOG().warning() << "AttributeTreeViewModelUtils::moveAttribute() cannot move '"
                               << sourcePath << "' into itself ('" << targetPath << "')";
        return false;
    }
    const auto query = m_repository->getAttributesQueryInterface();
    const auto manipulation = m_repository->getAttributesManipulationInterface();
    const auto attributes = AttributeTreeUtilsMoved(query, sourcePath);
    AttributeTreeProgress progress(QStringLiteral("Moving Attribute"), attributes.size());
    bool result = true;
    // Walks the list backwards so that children leave before their parents. The attribute at the
    // source path is first in the list and goes last.
    for (auto it = attributes.crbegin(); it != attributes.crend(); ++it) {
        const auto &attribute = *it;
        if (AttributeTreeUtilsProcessed(attribute)) {
            const QString fullPath = attribute->getPath();
            const QString newPath = AttributeTreeUtilsNewPath(sourcePath, targetPath, fullPath);
            // The order and the && protect the source: the old attribute is deleted only after its
            // new counterpart was created.
            const bool moved =
                manipulation->createAttribute(newPath, AttributeTreeUtilsRead(query, fullPath),
                                              Bramlet::Notification::PostCreate,
                                              attribute->getAccessMode()) &&
                manipulation->deleteAttribute(fullPath, Bramlet::Notification::PostDelete);
            MODULE_LOG().debug() << "newAttributePath " << newPath << " strAttributePathToDelete "
                                 << fullPath;
            result = result && moved;
        }
        progress.advance();
    }
    // Clears what the query still reports at the source path after the loop, for instance an
    // attribute that was skipped. After a failed move this is left out, since it would delete
    // attributes that have not reached the target.
    if (result && !AttributeTreeUtilsLiteral(query, sourcePath, false).isEmpty())
        result = deleteAttributeTree(sourcePath);
    return result;
}

// Deletes bottom-up and may need a second pass. For "a" with "a.b" and "a.b.c", the first pass
// deletes "a.b.c" and then "a.b"; the recursive call finds nothing below "a", so its list holds
// "a" alone.
bool AttributeTreeViewModelUtils::deleteAttributeTree(const QString &path)
{
    if (!m_repository || path.isEmpty()) {
        MODULE_LOG().warning() << "AttributeTreeViewModelUtils::deleteAttributeTree() nothing to "
                                  "delete at '"
                               << path << "'";
        return false;
    }
    const auto query = m_repository->getAttributesQueryInterface();
    const auto manipulation = m_repository->getAttributesManipulationInterface();
    const auto attributes = AttributeTreeUtilsSubtree(query, path);
    bool result = true;
    int deleted = 0;
    {
        // The enclosing block destroys this dialog before the recursive call below opens its own.
        AttributeTreeProgress progress(QStringLiteral("Deleting Attribute"), attributes.size());
        for (auto it = attributes.crbegin(); it != attributes.crend(); ++it) {
            const auto &attribute = *it;
            if (AttributeTreeUtilsProcessed(attribute)) {
                const QString fullPath = attribute->getPath();
                const bool ok =
                    manipulation->deleteAttribute(fullPath, Bramlet::Notification::PostDelete);
                MODULE_LOG().log()
                    << "Attribute '" << fullPath << "' Deleted With Result " << int(ok);
                result = result && ok;
                if (ok)
                    ++deleted;
            }
            progress.advance();
        }
    }
    // The attribute at the path itself is left when it had attributes below it; a pass that
    // deleted nothing would find the same again.
    if (result && deleted > 0 && !AttributeTreeUtilsLiteral(query, path, false).isEmpty())
        return deleteAttributeTree(path);
    return result;
}

bool AttributeTreeViewModelUtils::exportAttributeToJson(const QString &fileName,
                                                        const QString &path, QString &error)
{
    if (!m_repository) {
        error = AttributeTreeUtilsNoRepository;
        return false;
    }
    // One document gathers all attributes, and the target file is first touched after the last one
    // has been read.
    QJsonDocument document;
    AttributeTreeUtilsExportEach(m_repository->getAttributesQueryInterface(), path,
                                 [this, &document](const QString &fullPath, const QVariant &value) {
                                     convertAttributeToJson(document, fullPath,
                                                            QJsonValue::fromVariant(value));
                                 });
    if (!writeJsonFile(document, fileName)) {
        error = QStringLiteral("Writing To Json File failed");
        return false;
    }
    return true;
}

bool AttributeTreeViewModelUtils::exportAttributeToTxtFile(const QString &fileName,
                                                           const QString &path, QString &error)
{
    if (!m_repository) {
        error = AttributeTreeUtilsNoRepository;
        return false;
    }
    QStringList lines;
    AttributeTreeUtilsExportEach(m_repository->getAttributesQueryInterface(), path,
                                 [&lines](const QString &fullPath, const QVariant &value) {
                                     const QString typeName =
                                         value.typeName() ? QString::fromLatin1(value.typeName())
                                                          : QStringLiteral("Invalid");
                                     // Gives lines such as "a.b = (int) 5". Values whose
                                     // toString() is empty appear as "NULL"; besides invalid
                                     // values these are empty strings and types without a string
                                     // form, such as lists.
                                     const QString text = value.toString();
                                     lines << fullPath + QStringLiteral(" = (") + typeName +
                                                  QStringLiteral(") ") +
                                                  (text.isEmpty() ? QStringLiteral("NULL") : text);
                                 });
    if (!writeTxtFile(lines.join(QLatin1Char('\n')), fileName)) {
        error = QStringLiteral("Writing To Text File failed!");
        return false;
    }
    return true;
}

bool AttributeTreeViewModelUtils::importAttributeFromJson(const QString &fileName,
                                                          const QString &targetPath, QString &error)
{
    QJsonDocument document;
    if (!readJsonFile(fileName, document, error))
        return false;
    // The list is a member that convertJsonToAttribute appends to, so entries of an earlier import
    // would be created again without this.
    m_importList.clear();
    const QJsonObject object = document.object();
    for (const QString &key : object.keys())
        convertJsonToAttribute(object.value(key), key);

    if (!m_repository) {
        error = AttributeTreeUtilsNoRepository;
        return false;
    }
    // The outcome of each creation is logged; the result says that the file was read.
    const auto manipulation = m_repository->getAttributesManipulationInterface();
    AttributeTreeProgress progress(QStringLiteral("Importing Attribute"), m_importList.size());
    for (const auto &entry : qAsConst(m_importList)) {
        const QString path = targetPath + QLatin1Char('.') + entry.first;
        // A refused name short-circuits the creation and is logged with result 0, like a creation
        // that failed; the import goes on with the next entry.
        const bool created =
            AttributeTreeUtilsImportableName(entry.first) &&
            manipulation->createAttribute(path, entry.second, Bramlet::Notification::PostCreate,
                                          Bramlet::AppConfig::ReadWriteAccess);
        MODULE_LOG().log() << "Attribute \"" << path << "\" Created With Result " << int(created);
        progress.advance();
    }
    return true;
}

// Flattens nested objects into dotted paths: {"b": {"c": true}} with prefix "a" appends "a.b.c"
// with the value true. Arrays are not taken apart but become one list value. An empty object
// appends nothing.
void AttributeTreeViewModelUtils::convertJsonToAttribute(const QJsonValue &value,
                                                         const QString &pathPrefix)
{
    if (!value.isObject()) {
        m_importList.append({pathPrefix, AttributeTreeUtilsImportedValue(value)});
        return;
    }
    const QJsonObject object = value.toObject();
    for (const QString &key : object.keys()) {
        const QJsonValue member = object.value(key);
        const QString path = pathPrefix + QLatin1Char('.') + key;
        if (member.isObject())
            convertJsonToAttribute(member, path);
        else
            m_importList.append({path, AttributeTreeUtilsImportedValue(member)});
    }
}

void AttributeTreeViewModelUtils::convertAttributeToJson(QJsonDocument &document,
                                                         const QString &path,
                                                         const QJsonValue &value)
{
    // QJsonDocument hands out its object by value, so the changed copy has to be set again.
    QJsonObject object = document.object();
    convertAttributeToJson(object, path, value);
    document.setObject(object);
}

// Inserts a value at a dotted path, one element per call. For "a.b.c" it recurses with "b.c" into
// the member "a", then with "c" into "b", and there stores the value.
void AttributeTreeViewModelUtils::convertAttributeToJson(QJsonObject &object, const QString &path,
                                                         const QJsonValue &value)
{
    const int dot = path.indexOf(QLatin1Char('.'));
    const QString head = dot < 0 ? path : path.left(dot);
    const QString rest = dot <= 0 ? QString() : path.mid(dot + 1);
    if (rest.isEmpty()) {
        object.insert(head, value);
        return;
    }
    // A missing member reads as an empty object, which is how new levels come into being. The
    // member is a copy, so it must be inserted again after the recursion or the nested change
    // would not reach the parent.
    QJsonObject member = object.value(head).toObject();
    convertAttributeToJson(member, rest, value);
    object.insert(head, member);
}

bool AttributeTreeViewModelUtils::readJsonFile(const QString &fileName, QJsonDocument &document,
                                               QString &error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("Unable To Open File : ") + fileName;
        return false;
    }
    // Decoding and encoding again replaces invalid UTF-8 sequences before the parser sees them.
    // Text that does not parse yields a null document, so malformed JSON is reported with the same
    // "Empty File" error as a file without content.
    document = QJsonDocument::fromJson(QString::fromUtf8(file.readAll()).toUtf8());
    const bool empty = document.isNull() || (document.isObject() && document.object().isEmpty()) ||
                       (document.isArray() && document.array().isEmpty());
    if (empty) {
        error = QStringLiteral("Empty File : ") + fileName;
        return false;
    }
    return true;
}

bool AttributeTreeViewModelUtils::writeJsonFile(const QJsonDocument &document,
                                                const QString &fileName)
{
    // QSaveFile writes to a temporary file and replaces the target in commit(). An earlier write
    // error makes commit() return false and leaves an existing file as it was, which is why the
    // result of write() is not checked.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.write(document.toJson(QJsonDocument::Indented));
    return file.commit();
}

bool AttributeTreeViewModelUtils::readTextFile(const QString &fileName, QString &content,
                                               QString &error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("Unable To Open File : ") + fileName;
        return false;
    }
    // Unlike readJsonFile, this accepts an empty file: content is then empty and the result true.
    content = QString::fromUtf8(file.readAll());
    return true;
}

bool AttributeTreeViewModelUtils::writeTxtFile(const QString &content, const QString &fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    // commit() covers write errors here as well. Text mode turns "\n" into the platform's line
    // ending.
    file.write(content.toUtf8());
    return file.commit();
}

// Collects the column-0 texts of the direct children of parent, without descending further. A null
// model gives an empty list.
QStringList AttributeTreeViewModelUtils::extractStringsFromModel(const QAbstractItemModel *model,
                                                                 const QModelIndex &parent)
{
    QStringList texts;
    if (!model)
        return texts;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.isValid())
            texts << model->data(index, Qt::DisplayRole).toString();
    }
    return texts;
}

QString AttributeTreeViewModelUtils::retriveAttributePathFromIndex(const QModelIndex &index) const
{
    if (!index.isValid())
        return QString();
    QStringList elements;
    // Starts from column 0 because the index may be in another column, whose text is not part of
    // the path. Prepending while climbing puts the topmost element first: an item "c" under "b"
    // under "a" gives "a", "b", "c".
    for (QModelIndex current = index.sibling(index.row(), 0); current.isValid();
         current = current.parent())
        elements.prepend(current.data(Qt::DisplayRole).toString());
    const auto repository = GetAppConfigRepositoryInterface();
    if (!repository) {
        MODULE_LOG().warning() << "AttributeTreeViewModelUtils::retriveAttributePathFromIndex() "
                                  "configuration repository not available";
        return QString();
    }
    return repository->getPathFromPathElements(elements);
}

// Changes name in place and returns the result as well, so a caller that needs the untrimmed text
// must keep a copy.
QString AttributeTreeViewModelUtils::TrimAttributeName(QString &name, const QString &separator)
{
    // Every string starts with the empty string, so the loops below would never end with an empty
    // separator.
    if (!separator.isEmpty()) {
        while (name.startsWith(separator))
            name.remove(0, 1);
        while (name.endsWith(separator))
            name.chop(1);
    }
    // One replacement pass is not enough for longer runs: "a...b" becomes "a..b" first and "a.b"
    // in the next round.
    while (name.contains(QStringLiteral("..")))
        name.replace(QStringLiteral(".."), QStringLiteral("."));
    return name;
}

// Compares without regard to case but otherwise exactly: "Read-Only" gives ReadAccess, while an
// unknown or empty text, or one with extra spaces, gives NoAccess.
Bramlet::AppConfig::AccessMode
AttributeTreeViewModelUtils::GetBackendAccessMode(const QString &mode)
{
    const QString lower = mode.toLower();
    if (lower == QLatin1String("read-only"))
        return Bramlet::AppConfig::ReadAccess;
    if (lower == QLatin1String("write-only"))
        return Bramlet::AppConfig::WriteAccess;
    if (lower == QLatin1String("read-write"))
        return Bramlet::AppConfig::ReadWriteAccess;
    return Bramlet::AppConfig::NoAccess;
}

} // namespace Utilities::ModelViews
