#pragma once

#include <CommonDRELM/DataEntryProperty.h>
#include <CommonDRELM/Export.h>

#include <QHash>
#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>

class QWidget;

namespace Shared::GuiContexts {
class ReaderInterface;
}

namespace CommonDRELM {

class DataEntryDisplayWidget;
class DataEntryPropertyDisplayWidget;
class DataEntryPropertyQueryWidget;
template<typename T> class EntryPropertyKey;

// A typed record of named properties. The type GUID names the entry class; every entry class
// derives from this one directly and adds only static type information, its property list and
// typed getters, so a copy into a DataEntry loses nothing. A property value may hold another
// entry, which a property path walks into.
class TRASTOR_EXPORT DataEntry
{
public:
    // A default entry: no type, no properties.
    DataEntry();
    // Takes the properties in list order; a name listed again is skipped.
    DataEntry(const QString &guid, std::initializer_list<DataEntryProperty> &&properties);
    // Takes the properties of the keys' rows in their order (CommonDRELM/EntryPropertyKey.h).
    template<typename First, typename... More>
    DataEntry(const QString &guid, const EntryPropertyKey<First> &first,
              const EntryPropertyKey<More> &...more);
    DataEntry(const DataEntry &other);
    DataEntry &operator=(const DataEntry &other);
    virtual ~DataEntry();

    virtual bool isValid() const;

    QString getGuid() const;
    bool isDefault() const;

    // Invalid for a name the entry does not have.
    QVariant get(const QString &name) const;
    // Replaces the value of an existing property, whatever its type; false for another name.
    bool set(const QString &name, const QVariant &value);
    // The value of the key's property as the key's type, and the value written as that type
    // (CommonDRELM/EntryPropertyKey.h).
    template<typename T> T value(const EntryPropertyKey<T> &key) const;
    template<typename T>
    bool setValue(const EntryPropertyKey<T> &key,
                  const typename EntryPropertyKey<T>::ValueType &value);
    // The value as stored and the value written as it is, whatever the key's type: for readers
    // that look at what a value holds and for importers that keep the types their source gave.
    template<typename T> QVariant variant(const EntryPropertyKey<T> &key) const;
    template<typename T> bool setVariant(const EntryPropertyKey<T> &key, const QVariant &value);

    // A default property (empty name) for a name the entry does not have.
    DataEntryProperty getProperty(const QString &name) const;
    const QHash<QString, DataEntryProperty> &getProperties() const;
    // The names in declaration order.
    const QList<QString> &getPropertyNames() const;

    // Every name of the path but the last names a property holding an entry. On success the
    // entry parameter holds the owner of the last property and property a copy of it.
    bool findNestedProperty(QStringList path, DataEntryProperty &property) const;
    bool findNestedPropertyEntry(QStringList path, DataEntry &entry,
                                 DataEntryProperty &property) const;
    bool findNestedPropertyEntry(QStringList path, std::shared_ptr<const DataEntry> &entry,
                                 DataEntryProperty &property) const;

    // The entry a value holds: its copy, a conversion through the registered converters, or a
    // default entry.
    static DataEntry FromVariant(const QVariant &value);

    using ReaderPtr = std::shared_ptr<const Shared::GuiContexts::ReaderInterface>;

    // The widget, format and search functions of entry types that bring none of their own.
    // The reader and the text are taken for the common signature only.
    // A card with a row for every searchable property whose value text is not empty; null for
    // a null entry.
    static DataEntryDisplayWidget *
    CreateEntryDisplayWidget(const ReaderPtr &reader, const std::shared_ptr<const DataEntry> &entry,
                             QWidget *parent, const std::function<QString()> &title,
                             const std::function<QString()> &text,
                             const std::function<QIcon()> &icon);
    // A text field holding the value's text; null for a null entry or an unknown name.
    static DataEntryPropertyDisplayWidget *
    CreatePropertyDisplayWidget(const ReaderPtr &reader,
                                const std::shared_ptr<const DataEntry> &entry, const QString &text,
                                const QString &propertyName, const bool &readOnly, QWidget *parent);
    // A text search field when the entry owns the last property of the path, else null.
    static DataEntryPropertyQueryWidget *
    CreateQueryWidget(const ReaderPtr &reader, const std::shared_ptr<const DataEntry> &entry,
                      const QString &classification, const QString &name, const QStringList &path,
                      QWidget *parent);
    // The value as text; empty for a null entry and for a name the entry does not have.
    static QString FormatProperty(const std::shared_ptr<const DataEntry> &entry,
                                  const QString &propertyName);
    // Whether the query's text occurs in the value's text, in the same letter case; wildcards in
    // the query act as such and an empty query matches every value. False for a null entry and
    // for a name the entry does not have.
    static bool QueryProperty(const std::shared_ptr<const DataEntry> &entry,
                              const QString &propertyName, const QVariant &query);

protected:
    // Updates the stored property of the same name; never adds one.
    bool setProperty(const DataEntryProperty &property);
    // Gives a property its icon and caption translator; the caption is translated once now.
    void customize(const QString &name, const QIcon &icon,
                   const std::function<QString()> &translator);

private:
    bool m_isDefault = true;
    QString m_guid;
    QHash<QString, DataEntryProperty> m_properties;
    QList<QString> m_propertyNames;
};

using DataEntryPtr = std::shared_ptr<DataEntry>;
using DataEntryConstPtr = std::shared_ptr<const DataEntry>;

// The paths of the searchable properties of the entry and of the entries its values hold, in
// the order of their texts joined with blanks. A property holding an entry contributes the
// paths inside it, not itself.
TRASTOR_EXPORT QList<QStringList> FindSearchablePropertiesForDataEntry(const DataEntry &entry);
TRASTOR_EXPORT QList<QStringList>
FindSearchablePropertiesForDataEntry(const std::shared_ptr<const DataEntry> &entry);

// Whether both have the same properties with equal values, nested entries compared property by
// property (QVariant compares entry values by their bytes).
TRASTOR_EXPORT bool EntriesEqualByProperties(const DataEntry &left, const DataEntry &right);

} // namespace CommonDRELM

Q_DECLARE_METATYPE(CommonDRELM::DataEntry)
Q_DECLARE_METATYPE(CommonDRELM::DataEntryPtr)
Q_DECLARE_METATYPE(CommonDRELM::DataEntryConstPtr)
