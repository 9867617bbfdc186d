/*
 * Loads an INI file into attribute create data and merges the attribute tree back into the file on
 * save. Both directions pass values through the escape pair and the shared text file encoding, in
 * opposite order: encode then escape when writing, unescape then decode when reading. The known
 * keys, the file text and the parsed groups link a load to later saves, and are replaced together
 * under the node's lock after a load or save has got through its checks. A save uses them to tell
 * its own removed keys from keys that another program added.
 */
#include "IniFileBackend.h"

#include <Bramlet/AppConfig/Attributes/Attribute.h>
#include <Bramlet/AppConfig/Backends/BackendSelfRegistration.h>
#include <Bramlet/AppConfig/Backends/utils/SaveFileCommit.h>
#include <Bramlet/AppConfig/Backends/utils/TextFileFormat.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>
#include <Shared/SettingsWrapper/SettingsWrapper.h>

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace Bramlet::AppConfig::Backends {

namespace {

// Static initialisation registers the creator under the type names; the number of names newly
// taken is not used further.
[[maybe_unused]] const int IniFileBackendRegistered =
    BackendSelfRegistration<IniFileBackend>().registerCreators(
        AppConfig::utils::RepositoryProvider::getInstance());

const QString IniFileBackendEscapeMarker = QStringLiteral("@Escaped:");

// Each call builds a new expression, because a QRegExp stores the state of its last match and is
// better not shared between threads.
QRegExp IniFileBackendSeparator()
{
    return QRegExp(QStringLiteral("="));
}

// A byte array is written in its byte form, a list as its items joined with the repository's
// list separator, other values in their text form. False for a value without a text form.
bool IniFileBackendValueText(const QVariant &value, QString &text)
{
    // Must come before the general conversion below: QVariant also converts a byte array to text,
    // which would bypass the byte form.
    if (value.userType() == QMetaType::QByteArray) {
        text = utils::EncodeFileBytes(value.toByteArray());
        return true;
    }
    if (value.userType() == QMetaType::QStringList || value.userType() == QMetaType::QVariantList) {
        const auto settings =
            AppConfig::utils::RepositoryProvider::getInstance()->getInternalSettings();
        // The semicolon serves both when there are no internal settings and when they lack the
        // entry. With it, the list "a", "b" is written as "a;b".
        const QString separator =
            settings ? settings->getValue<QString>(QStringLiteral("repository"),
                                                   QStringLiteral("list_separators"),
                                                   QStringLiteral(";"))
                     : QStringLiteral(";");
        text = utils::EncodeFileText(value.toStringList().join(separator));
        return true;
    }
    // convert() changes the variant in place, so it works on a copy.
    QVariant copy = value;
    if (!copy.convert(QMetaType::QString))
        return false;
    text = utils::EncodeFileText(copy.toString());
    return true;
}

} // namespace

IniFileBackend::IniFileBackend(const BackendCreateData &data) : Backend(data)
{}

IniFileBackend::~IniFileBackend() = default;

const QStringList &IniFileBackend::GetTypeNameList()
{
    static const QStringList names = {QStringLiteral("ini"), QStringLiteral("ini_file"),
                                      QStringLiteral("inifile")};
    return names;
}

Backend::Ptr IniFileBackend::create(const BackendCreateData &data)
{
    return Backend::Create<IniFileBackend>(data);
}

QStringList IniFileBackend::getTypeNames() const
{
    return GetTypeNameList();
}

// A value that already begins with the marker is escaped although it could be written as it is;
// otherwise UnescapeValue would take its beginning for an escape. "@Escaped:x" becomes
// "@Escaped:@Escaped:x", and reading removes just the first marker.
QString IniFileBackend::EscapeValue(const QString &value)
{
    if (Shared::IsWritableIniValue(value) && !value.startsWith(IniFileBackendEscapeMarker))
        return value;
    QString escaped = IniFileBackendEscapeMarker;
    for (const QChar character : value) {
        // Doubling the backslash keeps a backslash followed by the letter n apart from a real line
        // break, which is written with a single backslash.
        if (character == QLatin1Char('\\'))
            escaped += QStringLiteral("\\\\");
        else if (character == QLatin1Char('\n'))
            escaped += QStringLiteral("\\n");
        else if (character == QLatin1Char('\r'))
            escaped += QStringLiteral("\\r");
        else
            escaped += character;
    }
    return escaped;
}

QString IniFileBackend::UnescapeValue(const QString &text)
{
    if (!text.startsWith(IniFileBackendEscapeMarker))
        return text;
    QString value;
    for (int i = IniFileBackendEscapeMarker.size(); i < text.size(); ++i) {
        // The null character stands for the end of the text, so a lone backslash at the end is
        // kept as it is.
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (text.at(i) != QLatin1Char('\\') || next.isNull()) {
            value += text.at(i);
            continue;
        }
        // Skips the character after the backslash, which is consumed here. For the escaped text
        // C:\\new, the two backslashes give one and the n that follows is read as a plain letter,
        // giving C:\new.
        ++i;
        if (next == QLatin1Char('n'))
            value += QLatin1Char('\n');
        else if (next == QLatin1Char('r'))
            value += QLatin1Char('\r');
        else
            value += next;
    }
    return value;
}

// Limits are checked in order of cost: size before reading, number of keys after parsing, depth
// while the entries are built. A refusal returns false and leaves the remembered keys and text
// untouched; a file that cannot be opened counts as a success without attributes.
bool IniFileBackend::loadAttributesCreateDataInternal(Attributes::AttributesCreateData &out)
{
    const QString fileName = getCreateData().data.toString();
    QFile file(fileName);
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        MODULE_LOG().warning() << "IniFileBackend::loadAttributesCreateDataInternal() ini file '"
                               << fileName << "' does not exist, no attributes loaded";
        return true;
    }
    // Loading nothing from a file that is refused would let the next save overwrite it.
    if (file.size() > utils::TextFileMaximumSize) {
        MODULE_LOG().warning() << "IniFileBackend::loadAttributesCreateDataInternal() ini file '"
                               << fileName << "' is larger than " << utils::TextFileMaximumSize
                               << " bytes, no attributes loaded";
        return false;
    }
    const QByteArray content = file.readAll();
    file.close();
    Shared::IniSections groups;
    Shared::ParseIniFile(content, groups, IniFileBackendSeparator());

    int keys = 0;
    for (const auto &group : qAsConst(groups))
        keys += group.size();
    if (keys > utils::TextFileMaximumValues) {
        MODULE_LOG().warning() << "IniFileBackend::loadAttributesCreateDataInternal() ini file '"
                               << fileName << "' holds more than " << utils::TextFileMaximumValues
                               << " keys, no attributes loaded";
        return false;
    }
    // The list may already hold entries of the caller, so a refusal halfway cuts it back to this
    // length instead of clearing it.
    const int before = out.size();
    QSet<GroupKey> loaded;
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        for (auto key = group.value().cbegin(); key != group.value().cend(); ++key) {
            // The two depths add up because the key's path is appended to the group's to form the
            // attribute's path.
            if (utils::TextFileDepth(group.key()) + utils::TextFileDepth(key.key()) >
                utils::TextFileMaximumDepth) {
                MODULE_LOG().warning()
                    << "IniFileBackend::loadAttributesCreateDataInternal() ini file '" << fileName
                    << "' nests the key '" << key.key().left(200) << "' of the group '"
                    << group.key().left(200) << "' deeper than " << utils::TextFileMaximumDepth
                    << " levels, no attributes loaded";
                out.erase(out.begin() + before, out.end());
                return false;
            }
            Attributes::AttributeCreateData::AttributeCreateDataDetails details;
            details.value = utils::DecodeFileText(UnescapeValue(key.value().toString()));
            details.accessMode = ReadWriteAccess;
            out.append(Attributes::AttributeCreateData(
                getNodePath()->getPathFromPathElements({group.key(), key.key()}), details));
            loaded.insert({group.key(), key.key()});
        }
    }
    {
        // The three members describe one state of the file and have to change together; a save
        // reads them under the same lock.
        Shared::Synchronization::ScopedLock lock(this);
        m_knownKeys = loaded;
        m_fileContent = content;
        m_fileGroups = groups;
    }
    // A file without any text is an empty INI file; other text without entries is none.
    return out.size() > before || content.trimmed().isEmpty();
}

// Works in three stages: collect the tree's texts, merge them into the file's present content,
// then replace the file and remember what was written. Problems found in the first stage return
// before the file is touched.
bool IniFileBackend::saveAttributes()
{
    const QString fileName = getCreateData().data.toString();
    const QRegExp separator = IniFileBackendSeparator();
    Shared::IniSections groups;
    QSet<GroupKey> present;
    bool writable = true;
    for (const auto &child : getChildren(false)) {
        const QString group = child->getId();
        for (const auto &attribute :
             child->queryChildren<Attributes::Attribute>(QStringLiteral("*"))) {
            // An attribute deeper below the group gets a key made of its whole path relative to
            // that group.
            const QString key =
                child->getNodePath()
                    ->getRelativePathElements(attribute->getNodePath()->getFullPath())
                    .join(Shared::Hierarchy::HierarchyNode::GetHierarchyNodePathSeparator());
            if (!Shared::IsWritableIniSection(group) || !Shared::IsWritableIniKey(key, separator)) {
                MODULE_LOG().warning()
                    << "IniFileBackend::saveAttributes() ini file '" << fileName
                    << "' not saved: the attribute '" << attribute->getNodePath()->getFullPath()
                    << "' has a group or key that would not read back (a line break, the "
                       "separator, or white space that is folded)";
                // The loop goes on so that every unwritable attribute is logged in one run; the
                // save fails after it.
                writable = false;
                continue;
            }
            // Noted before the value is read: an attribute that is in the tree but has no readable
            // value or text form keeps the entry it has in the file, instead of being dropped as
            // removed.
            present.insert({group, key});
            QVariant value;
            QString text;
            if (!attribute->isValid() || !attribute->readValue(value, 0))
                continue;
            if (!IniFileBackendValueText(value, text)) {
                MODULE_LOG().warning()
                    << "IniFileBackend::saveAttributes() skipped the attribute '"
                    << attribute->getNodePath()->getFullPath() << "': its value has no text form";
                continue;
            }
            groups[group].insert(key, EscapeValue(text));
        }
    }
    if (!writable)
        return false;
    if (!utils::IsWithinSaveDepth(
            *this, QStringLiteral("IniFileBackend::saveAttributes() ini file '%1'").arg(fileName)))
        return false;

    QByteArray current;
    QFile currentFile(fileName);
    // Opened in text mode as in the load, so line ends are translated alike and the comparison
    // with the remembered text holds. If the file cannot be opened, the text stays empty and the
    // merge starts from that.
    if (currentFile.open(QIODevice::ReadOnly | QIODevice::Text))
        current = currentFile.readAll();
    currentFile.close();
    Shared::IniSections merged;
    QSet<GroupKey> known;
    bool unchanged = false;
    {
        // Copies the state out, so that parsing, merging and writing run without holding the lock.
        Shared::Synchronization::ScopedLock lock(this);
        known = m_knownKeys;
        unchanged = current == m_fileContent;
        if (unchanged)
            merged = m_fileGroups;
    }
    if (!unchanged)
        Shared::ParseIniFile(current, merged, separator);
    // Drops only keys this backend knew that have left the tree. If it knew a and b, another
    // program added c, and the tree now holds a, then b is removed while c stays.
    for (const GroupKey &key : known) {
        // Testing for the group first also keeps operator[] from creating an empty one.
        if (present.contains(key) || !merged.contains(key.first))
            continue;
        merged[key.first].remove(key.second);
        if (merged[key.first].isEmpty())
            merged.remove(key.first);
    }
    // The tree wins over the file for a key that both hold.
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        for (auto key = group.value().cbegin(); key != group.value().cend(); ++key)
            merged[group.key()].insert(key.key(), key.value());
    }

    QByteArray text;
    {
        // The inner block ends the stream's life, which flushes its buffer into the byte array
        // before that is written out.
        QTextStream stream(&text, QIODevice::WriteOnly);
        Shared::WriteIniSections(stream, merged, separator);
    }
    // QSaveFile writes to a temporary file, so a return before the commit leaves the old file in
    // place.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    if (file.write(text) != text.size() || !utils::CommitSaveFile(file)) {
        MODULE_LOG().warning() << "IniFileBackend::saveAttributes() ini file '" << fileName
                               << "' could not be written, the file is unchanged";
        return false;
    }
    QSet<GroupKey> written;
    for (auto group = merged.cbegin(); group != merged.cend(); ++group) {
        for (auto key = group.value().cbegin(); key != group.value().cend(); ++key)
            written.insert({group.key(), key.key()});
    }
    Shared::Synchronization::ScopedLock lock(this);
    // Keeps the keys that are both in the tree and in the file. Keys of other programs stay out,
    // so a later save does not drop them, as do attributes that had no entry to write.
    m_knownKeys = present & written;
    m_fileContent = text;
    m_fileGroups = merged;
    return true;
}

} // namespace Bramlet::AppConfig::Backends
