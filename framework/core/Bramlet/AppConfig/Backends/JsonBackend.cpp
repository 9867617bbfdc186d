/*
 * Converts between a JSON document and the attribute tree. A load gets bytes from a file or from
 * the create data, checks size, syntax and nesting, then lets three mutually recursive methods
 * flatten the document into a list of paths with values. A save walks the tree with two mutually
 * recursive methods, builds a QJsonObject and replaces the file with its text. Angle brackets
 * around an id are the convention that links both directions: the load adds them for an array, and
 * the save recognises them to write an array again.
 */
#include "JsonBackend.h"

#include <Bramlet/AppConfig/Attributes/Attribute.h>
#include <Bramlet/AppConfig/Backends/BackendSelfRegistration.h>
#include <Bramlet/AppConfig/Backends/utils/SaveFileCommit.h>
#include <Bramlet/AppConfig/Backends/utils/TextFileFormat.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

namespace Bramlet::AppConfig::Backends {

namespace {

// Static initialisation registers the creator under the type names; the number of names newly
// taken is not used further.
[[maybe_unused]] const int JsonBackendRegistered =
    BackendSelfRegistration<JsonBackend>().registerCreators(
        AppConfig::utils::RepositoryProvider::getInstance());

// A value-less attribute whose id is "<name>" stands for the array name.
bool JsonBackendArrayName(const QString &id, QString &name)
{
    // Compiled once and reused, as the save tests many ids. "<items>" yields "items"; an id with a
    // bracket on just one side does not match.
    static const QRegularExpression pattern(QStringLiteral("^\\<(.*)\\>$"));
    const QRegularExpressionMatch match = pattern.match(id);
    if (!match.hasMatch())
        return false;
    name = match.captured(1);
    return true;
}

// Texts and byte arrays are written in the text form of the text file backends, numbers and
// flags as they are.
QJsonValue JsonBackendValue(const QVariant &value)
{
    // The text form makes a byte array and a text both JSON strings, so each goes through its own
    // encoder; leaving bytes to fromVariant would bypass the byte form.
    if (value.userType() == QMetaType::QByteArray)
        return utils::EncodeFileBytes(value.toByteArray());
    if (value.userType() == QMetaType::QString)
        return utils::EncodeFileText(value.toString());
    return QJsonValue::fromVariant(value);
}

} // namespace

JsonBackend::JsonBackend(const BackendCreateData &data) : Backend(data)
{}

JsonBackend::~JsonBackend() = default;

const QStringList &JsonBackend::GetTypeNameList()
{
    static const QStringList names = {QStringLiteral("json"), QStringLiteral("json_file"),
                                      QStringLiteral("jsonfile")};
    return names;
}

Backend::Ptr JsonBackend::create(const BackendCreateData &data)
{
    return Backend::Create<JsonBackend>(data);
}

QStringList JsonBackend::getTypeNames() const
{
    return GetTypeNameList();
}

// At the top level there is no path yet, and the element alone is the path; joining it with an
// empty one would bring in an empty element.
QString JsonBackend::joinPath(const QString &path, const QString &element) const
{
    return path.isEmpty() ? element : getNodePath()->getPathFromPathElements({path, element});
}

// The create data's type decides the source, and the branches share the checks that follow.
// Missing files and empty data count as success without attributes, while oversized, malformed or
// too deeply nested data is refused with false.
bool JsonBackend::loadAttributesCreateDataInternal(Attributes::AttributesCreateData &out)
{
    const QVariant data = getCreateData().data;
    QByteArray json;
    QString origin = QStringLiteral("json data");
    // A file beyond the limit is refused unread: it would cost its size in memory.
    qint64 size = 0;
    // Tested first because a byte array can also be converted to QString, and the JSON text would
    // then be taken for a file name.
    if (data.userType() == QMetaType::QByteArray) {
        json = data.toByteArray();
        size = json.size();
    } else if (data.canConvert(QMetaType::QString)) {
        QFile file(data.toString());
        if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
            MODULE_LOG().warning() << "JsonBackend::loadAttributesCreateDataInternal() json file '"
                                   << data.toString() << "' does not exist, nothing loaded";
            return true;
        }
        origin = QStringLiteral("json file '%1'").arg(data.toString());
        size = file.size();
        // An oversized file leaves the bytes empty here; the size check below has to come before
        // the check for empty data, which would report success.
        if (size <= utils::TextFileMaximumSize)
            json = file.readAll();
    } else if (data.canConvert(QMetaType::QByteArray)) {
        json = data.toByteArray();
        size = json.size();
    } else {
        MODULE_LOG().warning() << "JsonBackend::loadAttributesCreateDataInternal() provided "
                                  "backend create data not"
                               << " provided as file name (QString) or json data (QByteArray), "
                                  "received type="
                               << QString::fromLatin1(data.typeName());
        return false;
    }
    if (size > utils::TextFileMaximumSize) {
        MODULE_LOG().warning() << "JsonBackend::loadAttributesCreateDataInternal() " << origin
                               << " is larger than " << utils::TextFileMaximumSize
                               << " bytes, nothing loaded";
        return false;
    }
    if (json.isEmpty()) {
        MODULE_LOG().warning()
            << "JsonBackend::loadAttributesCreateDataInternal() json data is empty, nothing loaded";
        return true;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        MODULE_LOG().warning() << "JsonBackend::loadAttributesCreateDataInternal() json file "
                                  "parsing failed with error: "
                               << error.errorString() << " at offset: " << error.offset
                               << " create data=" << data.toString();
        return false;
    }
    QString refusal;
    // The limit check takes a single value, so the top-level array or object is wrapped in one.
    const QJsonValue root =
        document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    // Has to run before the loaders: they recurse once per nesting level, so this limit also
    // bounds their use of the stack.
    if (!Shared::IsJsonWithinLimits(root, utils::TextFileMaximumDepth, utils::TextFileMaximumValues,
                                    &refusal)) {
        MODULE_LOG().warning() << "JsonBackend::loadAttributesCreateDataInternal() " << origin
                               << " " << refusal << ", nothing loaded";
        return false;
    }
    int loaded = 0;
    if (document.isObject())
        loaded = loadJsonObject(out, QString(), document.object());
    else if (document.isArray())
        loaded = loadJsonArray(out, QString(), document.array());
    // A document that yields no value, such as {} or [null], is reported as not loaded.
    return loaded > 0;
}

// Member names extend the path and loadJsonValue decides what each member becomes. The object
// itself adds no entry, so an empty one leaves no trace in the list.
int JsonBackend::loadJsonObject(Attributes::AttributesCreateData &out, const QString &path,
                                const QJsonObject &object) const
{
    int loaded = 0;
    for (auto member = object.constBegin(); member != object.constEnd(); ++member)
        loaded += loadJsonValue(out, joinPath(path, member.key()), member.value());
    return loaded;
}

int JsonBackend::loadJsonArray(Attributes::AttributesCreateData &out, const QString &path,
                               const QJsonArray &array) const
{
    int loaded = 0;
    // Elements are named by position from 0: the array items with 5 and 6 gives the ids 0 and 1
    // below "<items>".
    for (int index = 0; index < array.size(); ++index)
        loaded += loadJsonValue(out, joinPath(path, QString::number(index)), array.at(index));
    return loaded;
}

// The single place where create data is appended; objects and arrays are passed back to their
// loaders with the path extended.
int JsonBackend::loadJsonValue(Attributes::AttributesCreateData &out, const QString &path,
                               const QJsonValue &value) const
{
    switch (value.type()) {
    // A skipped null still uses up its index in an array: [null, 7] gives one attribute, with the
    // id 1.
    case QJsonValue::Null:
        MODULE_LOG().warning() << "JsonBackend::loadJsonValue() skipping null value";
        return 0;
    case QJsonValue::Bool:
    case QJsonValue::Double:
    case QJsonValue::String: {
        Attributes::AttributeCreateData::AttributeCreateDataDetails details;
        // Every number is a double, also one that Qt keeps as an integer.
        details.value = value.isDouble()   ? QVariant(value.toDouble())
                        : value.isString() ? utils::DecodeFileText(value.toString())
                                           : value.toVariant();
        // Entries are loaded writable, so values can be changed in the tree before a save.
        details.accessMode = ReadWriteAccess;
        out.append(Attributes::AttributeCreateData(path, details));
        return 1;
    }
    case QJsonValue::Array: {
        // Only the last element of the path gets the brackets, since it names the array. With the
        // elements cfg and items the result is cfg and "<items>"; a path of one element is
        // bracketed directly.
        QStringList elements = getNodePath()->getPathElementsFromPath(path);
        QString arrayPath;
        if (elements.size() >= 2) {
            elements.last() = QStringLiteral("<%1>").arg(elements.last());
            arrayPath = getNodePath()->getPathFromPathElements(elements);
        } else {
            arrayPath = QStringLiteral("<%1>").arg(path);
        }
        return loadJsonArray(out, arrayPath, value.toArray());
    }
    case QJsonValue::Object:
        return loadJsonObject(out, path, value.toObject());
    default:
        MODULE_LOG().warning() << "JsonBackend::loadJsonValue() unknown QJsonValue::Type: "
                               << int(value.type());
        return 0;
    }
}

bool JsonBackend::saveAttributes()
{
    const QVariant data = getCreateData().data;
    // Data given as bytes has no file behind it, so there is nothing to write and the call
    // succeeds.
    if (data.userType() == QMetaType::QByteArray)
        return true;
    const QString fileName = data.toString();
    // QSaveFile collects the output in a temporary file, so the returns before the commit leave
    // the existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        MODULE_LOG().warning() << "JsonBackend::saveAttributes() json file '" << fileName
                               << "' cannot be opened for writing"
                               << ", nothing saved";
        return false;
    }
    if (!utils::IsWithinSaveDepth(
            *this, QStringLiteral("JsonBackend::saveAttributes() json file '%1'").arg(fileName)))
        return false;
    QJsonObject object;
    // The walk starts at the backend node but writes just what is below it, so the backend's own
    // id does not appear in the document.
    const int saved = saveHierarchyIntoJsonObject(self(), object, QString());
    // Nothing to save leaves an empty file, which loads as a backend without attributes.
    const QByteArray text = saved > 0 ? QJsonDocument(object).toJson() : QByteArray();
    if (file.write(text) != text.size() || !utils::CommitSaveFile(file)) {
        MODULE_LOG().warning() << "JsonBackend::saveAttributes() json file '" << fileName
                               << "' could not be written, the file is unchanged";
        return false;
    }
    return saved > 0;
}

// Each child takes one of three forms: a value, an array for a bracketed id without a value, or a
// nested object. The prefix carries the ids of valued ancestors whose children share this object.
int JsonBackend::saveHierarchyIntoJsonObject(const Shared::Hierarchy::HierarchyNode::ConstPtr &node,
                                             QJsonObject &object, const QString &prefix) const
{
    int saved = 0;
    for (const auto &child : node->getChildren(false)) {
        const QString id = child->getId();
        const auto attribute = std::dynamic_pointer_cast<const Attributes::Attribute>(child);
        if (attribute && attribute->isValid()) {
            QVariant value;
            if (attribute->readValue(value, 0)) {
                object.insert(prefix + id, JsonBackendValue(value));
                ++saved;
            }
            // A JSON member cannot hold a value and members at once, so the children of a valued
            // attribute are written beside it with a dotted name. An attribute size with 3 and a
            // child unit with "mm" gives "size": 3 and "size.unit": "mm".
            saved += saveHierarchyIntoJsonObject(child, object, prefix + id + QLatin1Char('.'));
        } else if (QString name; attribute && JsonBackendArrayName(id, name)) {
            QJsonArray array;
            saved += saveHierarchyIntoJsonArray(child, array);
            // Inserted even when the array is empty; it then adds nothing to the count, which
            // covers values only.
            object.insert(prefix + name, array);
        } else {
            QJsonObject members;
            saved += saveHierarchyIntoJsonObject(child, members, QString());
            object.insert(attribute ? prefix + id : id, members);
        }
    }
    return saved;
}

// Mirrors the object walk, but the ids of the children are not written: their order alone sets the
// positions. Children 0 and 1 with 5 and 6 give [5, 6].
int JsonBackend::saveHierarchyIntoJsonArray(const Shared::Hierarchy::HierarchyNode::ConstPtr &node,
                                            QJsonArray &array) const
{
    int saved = 0;
    for (const auto &child : node->getChildren(false)) {
        const auto attribute = std::dynamic_pointer_cast<const Attributes::Attribute>(child);
        if (attribute && attribute->isValid()) {
            QVariant value;
            if (attribute->readValue(value, 0)) {
                array.append(JsonBackendValue(value));
                ++saved;
            }
        } else if (QString name; attribute && JsonBackendArrayName(child->getId(), name)) {
            // An array inside an array has a bracketed index as its id, such as "<1>". The match
            // only shows that it is an array; the captured name is not needed.
            QJsonArray elements;
            saved += saveHierarchyIntoJsonArray(child, elements);
            array.append(elements);
        } else {
            // The members start with an empty prefix, as they go into an object of their own.
            QJsonObject members;
            saved += saveHierarchyIntoJsonObject(child, members, QString());
            array.append(members);
        }
    }
    return saved;
}

} // namespace Bramlet::AppConfig::Backends
