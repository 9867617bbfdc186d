/*
 * Implements a generic record: a table of named properties with lookup, wildcard queries, widget
 * creation and comparison. The hash gives access by name, while a separate name list keeps the
 * order in which the properties were given. A property value may itself be an entry, so path
 * lookup, the collection of searchable paths and the comparison all recurse through FromVariant or
 * a shared pointer conversion. A default entry marks the absence of a nested one and ends these
 * walks. The setters change existing properties and add none.
 */
#include "CommonDRELM/DataEntry.h"

#include <CommonDRELM/Widgets/EntryDisplayWidgets/BasicDataEntryDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/StringPropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/QueryWidgets/StringPropertySearchWidget.h>

#include <QVector>

#include <algorithm>

namespace CommonDRELM {

DataEntry::DataEntry() = default;

// The first property of a name wins; later duplicates are dropped from both the table and the name
// list, which keeps the two in step.
DataEntry::DataEntry(const QString &guid, std::initializer_list<DataEntryProperty> &&properties)
    : m_isDefault(false), m_guid(guid)
{
    m_properties.reserve(int(properties.size()));
    m_propertyNames.reserve(int(properties.size()));
    for (const DataEntryProperty &property : properties) {
        const QString name = property.getName();
        if (m_properties.contains(name) || m_propertyNames.contains(name))
            continue;
        m_properties.insert(name, property);
        m_propertyNames.append(name);
    }
}

DataEntry::DataEntry(const DataEntry &other) = default;

DataEntry &DataEntry::operator=(const DataEntry &other) = default;

DataEntry::~DataEntry() = default;

bool DataEntry::isValid() const
{
    return !m_isDefault;
}

QString DataEntry::getGuid() const
{
    return m_guid;
}

bool DataEntry::isDefault() const
{
    return m_isDefault;
}

QVariant DataEntry::get(const QString &name) const
{
    const auto found = m_properties.constFind(name);
    // An unknown name and a property holding an invalid value look the same to the caller;
    // getPropertyNames tells them apart.
    return found == m_properties.cend() ? QVariant() : found->getValue();
}

bool DataEntry::set(const QString &name, const QVariant &value)
{
    // find() detaches: copies that share the table keep their values.
    const auto found = m_properties.find(name);
    // The set of names is fixed by the constructor, so an unknown name is refused instead of
    // inserted.
    if (found == m_properties.end())
        return false;
    found->setValue(value);
    return true;
}

DataEntryProperty DataEntry::getProperty(const QString &name) const
{
    return m_properties.value(name);
}

const QHash<QString, DataEntryProperty> &DataEntry::getProperties() const
{
    return m_properties;
}

const QList<QString> &DataEntry::getPropertyNames() const
{
    return m_propertyNames;
}

bool DataEntry::setProperty(const DataEntryProperty &property)
{
    // The target is chosen by the name inside the given property; the result is that of the update
    // itself.
    const auto found = m_properties.find(property.getName());
    if (found == m_properties.end())
        return false;
    return found->updateFromProperty(property);
}

void DataEntry::customize(const QString &name, const QIcon &icon,
                          const std::function<QString()> &translator)
{
    DataEntryProperty property = getProperty(name);
    // getProperty returns a default property for an unknown name, which shows as a name that
    // differs from the one asked for.
    if (property.getName() != name)
        return;
    property.setIcon(icon);
    // The translator is called at once as well as stored, so it must not be empty: calling an
    // empty std::function throws.
    property.setDescription(translator());
    property.setDescriptionTranslator(translator);
    setProperty(property);
}

DataEntry DataEntry::FromVariant(const QVariant &value)
{
    // A failed conversion gives a default-constructed, typeless entry.
    return value.value<DataEntry>();
}

QString DataEntry::FormatProperty(const std::shared_ptr<const DataEntry> &entry,
                                  const QString &propertyName)
{
    // A value that has no text form also gives an empty string.
    return entry ? entry->get(propertyName).toString() : QString();
}

namespace {

// Whole-text wildcard match by code point: "*" stands for any text, "?" for any one character,
// every other character (also "/", "\\", "[" and ".") for itself.
bool DataEntryWildcardMatches(const QVector<uint> &text, const QVector<uint> &pattern)
{
    int t = 0;
    int p = 0;
    int star = -1;
    int resume = 0;
    while (t < text.size()) {
        // Tested before the literal comparison, so a star in the pattern is a wildcard even where
        // the text has a star too. It first stands for no text at all.
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++t;
            ++p;
        } else if (star >= 0) {
            // On a mismatch the latest star takes one more character and matching restarts behind
            // it. For "abbc" and "a*bc" the star first takes nothing, fails at the second "b",
            // then takes the first "b" and the rest matches. Going back to earlier stars is never
            // needed.
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    // The text is used up; stars left over may stand for nothing, but any other remaining
    // character means no match.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool DataEntry::QueryProperty(const std::shared_ptr<const DataEntry> &entry,
                              const QString &propertyName, const QVariant &query)
{
    if (!entry || !entry->getPropertyNames().contains(propertyName))
        return false;
    const QString text = query.toString();
    // The added stars turn the query into a search for a part of the text: "12" becomes "*12*" and
    // finds "A123". An empty query accepts every value, including an empty one. Letter case
    // counts.
    const QString pattern = text.isEmpty() ? QStringLiteral("*") : QStringLiteral("*%1*").arg(text);
    return DataEntryWildcardMatches(entry->get(propertyName).toString().toUcs4(), pattern.toUcs4());
}

DataEntryDisplayWidget *DataEntry::CreateEntryDisplayWidget(
    const ReaderPtr &, const std::shared_ptr<const DataEntry> &entry, QWidget *parent,
    const std::function<QString()> &title, const std::function<QString()> &text,
    const std::function<QIcon()> &icon)
{
    if (!entry)
        return nullptr;
    auto *card = new Widgets::EntryDisplayWidgets::BasicDataEntryDisplayWidget(title, text, icon,
                                                                               {}, parent, true);
    // Rows follow the iteration order of the hash, which is unspecified. Whether a property gets a
    // row is decided here once, from its present value.
    for (const DataEntryProperty &property : entry->getProperties()) {
        if (!property.isSearchable() || property.getValue().toString().isEmpty())
            continue;
        const QString name = property.getName();
        // The callbacks may run after this function returns, so they hold copies: the property for
        // its description and the shared pointer, which keeps the entry alive for its value.
        card->addRow([property] { return property.getDescription(); },
                     [entry, name] { return DataEntry::FormatProperty(entry, name); });
    }
    card->refresh();
    return card;
}

DataEntryPropertyDisplayWidget *DataEntry::CreatePropertyDisplayWidget(
    const ReaderPtr &, const std::shared_ptr<const DataEntry> &entry, const QString &,
    const QString &propertyName, const bool &readOnly, QWidget *parent)
{
    if (!entry || !entry->getPropertyNames().contains(propertyName))
        return nullptr;
    const DataEntryProperty property = entry->getProperty(propertyName);
    // The string widget is given text whatever type the value had.
    property.setValue(property.getValue().toString());
    return new Widgets::PropertyDisplayWidgets::StringPropertyDisplayWidget(property, readOnly,
                                                                            parent, false);
}

DataEntryPropertyQueryWidget *
DataEntry::CreateQueryWidget(const ReaderPtr &reader, const std::shared_ptr<const DataEntry> &entry,
                             const QString &classification, const QString &name,
                             const QStringList &path, QWidget *parent)
{
    // Only the last path element is checked, so the entry passed in has to be the one that
    // directly owns the searched property.
    if (!entry || path.isEmpty() || !entry->getPropertyNames().contains(path.last()))
        return nullptr;
    return new Widgets::QueryWidgets::StringPropertySearchWidget(reader, classification, name, path,
                                                                 parent);
}

bool DataEntry::findNestedProperty(QStringList path, DataEntryProperty &property) const
{
    // The owning entry is found along the way and discarded.
    DataEntry owner;
    return findNestedPropertyEntry(std::move(path), owner, property);
}

bool DataEntry::findNestedPropertyEntry(QStringList path, DataEntry &entry,
                                        DataEntryProperty &property) const
{
    if (path.isEmpty())
        return false;
    // At the last step this entry is the owner. It is stored before the lookup, so the caller
    // receives it even when the property turns out to be missing.
    if (path.size() == 1)
        entry = *this;
    const auto found = m_properties.constFind(path.takeFirst());
    if (found == m_properties.cend())
        return false;
    if (path.isEmpty()) {
        property = *found;
        return true;
    }
    // Copied out of the table first: if the out parameter is this entry, the assignment below
    // replaces the table and the iterator no longer holds.
    const QVariant value = found->getValue();
    // The walk goes on in the out parameter, which may be this entry itself.
    entry = FromVariant(value);
    // A step that does not lead to an entry ends the walk, leaving a default entry in the out
    // parameter and the property untouched.
    if (entry.isDefault())
        return false;
    return entry.findNestedPropertyEntry(std::move(path), entry, property);
}

bool DataEntry::findNestedPropertyEntry(QStringList path, std::shared_ptr<const DataEntry> &entry,
                                        DataEntryProperty &property) const
{
    if (path.isEmpty())
        return false;
    // The owner is handed out as a fresh copy of this entry, because a plain reference offers no
    // shared ownership to pass on.
    if (path.size() == 1)
        entry = std::make_shared<const DataEntry>(*this);
    const auto found = m_properties.constFind(path.takeFirst());
    if (found == m_properties.cend())
        return false;
    if (path.isEmpty()) {
        property = *found;
        return true;
    }
    // A pointer value is taken as it is, anything else through the registered converters.
    const DataEntryConstPtr nested = found->getValue().value<DataEntryConstPtr>();
    entry = nested;
    if (!nested || nested->isDefault())
        return false;
    std::shared_ptr<const DataEntry> owner;
    const bool result = nested->findNestedPropertyEntry(std::move(path), owner, property);
    // Replaces the intermediate entry with what the deeper call reported. If a middle step of the
    // path was missing, this is null, so the pointer is only meaningful together with a true
    // result.
    entry = owner;
    return result;
}

QList<QStringList> FindSearchablePropertiesForDataEntry(const DataEntry &entry)
{
    QList<QStringList> paths;
    if (entry.isDefault())
        return paths;
    const QHash<QString, DataEntryProperty> &properties = entry.getProperties();
    for (auto property = properties.cbegin(); property != properties.cend(); ++property) {
        const DataEntry nested = DataEntry::FromVariant(property->getValue());
        // A value that is no entry is a leaf and counts only if searchable. For a nested entry its
        // own flag is not consulted, just those of the leaves below it.
        if (nested.isDefault()) {
            if (property->isSearchable())
                paths.append(QStringList{property.key()});
            continue;
        }
        for (QStringList path : FindSearchablePropertiesForDataEntry(nested)) {
            // Builds the path from the inside out: "name" within the entry held by "owner" becomes
            // "owner", "name".
            path.prepend(property.key());
            paths.append(path);
        }
    }
    // Sorting gives a stable order, since that of the hash is unspecified.
    std::sort(paths.begin(), paths.end(), [](const QStringList &left, const QStringList &right) {
        return left.join(QLatin1Char(' ')) < right.join(QLatin1Char(' '));
    });
    return paths;
}

QList<QStringList>
FindSearchablePropertiesForDataEntry(const std::shared_ptr<const DataEntry> &entry)
{
    return entry ? FindSearchablePropertiesForDataEntry(*entry) : QList<QStringList>();
}

namespace {

// Entries compare property by property: QVariant compares entry values by their bytes.
bool EntryValuesEqual(const QVariant &left, const QVariant &right)
{
    // Only two values of the same user type with a registered converter to DataEntry are compared
    // as entries; all others are left to QVariant. Together with EntriesEqualByProperties this
    // recurses through nested entries.
    const int type = left.userType();
    if (type == right.userType() && type >= QMetaType::User &&
        QMetaType::hasRegisteredConverterFunction(type, qMetaTypeId<DataEntry>()))
        return EntriesEqualByProperties(DataEntry::FromVariant(left),
                                        DataEntry::FromVariant(right));
    return left == right;
}

} // namespace

bool EntriesEqualByProperties(const DataEntry &left, const DataEntry &right)
{
    const auto &leftProperties = left.getProperties();
    const auto &rightProperties = right.getProperties();
    // With equal sizes, finding each left name on the right proves that both name sets are the
    // same, so one loop is enough. GUIDs and the order of the names play no part.
    if (leftProperties.size() != rightProperties.size())
        return false;
    for (auto property = leftProperties.cbegin(); property != leftProperties.cend(); ++property) {
        const auto other = rightProperties.constFind(property.key());
        if (other == rightProperties.cend() ||
            !EntryValuesEqual(property->getValue(), other->getValue()))
            return false;
    }
    return true;
}

} // namespace CommonDRELM
