#pragma once

#include <CommonDRELM/DataEntry.h>

#include <QIcon>
#include <QObject>
#include <QString>
#include <QVariant>

namespace CommonDRELM {

// Makes the value a property holds in a new entry. Called when the entry is built: nested entry
// types register with the meta-type system at run time.
using EntryStoredDefault = QVariant (*)();

// The default value of the key's own type, made where the entry is built (where a nested type
// the names header only declares is complete).
constexpr EntryStoredDefault KeyTypeDefault = nullptr;

// A default-constructed value of type V, stored as V.
template<typename V> QVariant StoredDefault()
{
    return QVariant::fromValue(V());
}

// An empty text that is not null.
inline QVariant StoredEmptyText()
{
    return QVariant(QStringLiteral(""));
}

// No value: the property starts out invalid.
inline QVariant NoStoredDefault()
{
    return QVariant();
}

// A caption as QObject::tr takes it, marked for translation with QT_TRANSLATE_NOOP("QObject", …)
// or QT_TRANSLATE_NOOP3("QObject", …, comment). No source: the property has no caption.
struct EntryCaption
{
    constexpr EntryCaption() = default;
    constexpr EntryCaption(const char *captionSource, const char *captionComment = nullptr)
        : source(captionSource), comment(captionComment)
    {}

    const char *source = nullptr;
    const char *comment = nullptr;
};

enum class EntrySearch : bool { NotSearchable = false, Searchable = true };

// One property of an entry type: its stored name, the type its value is stored as, the value a
// new entry holds, its caption, its search flag and its icon. An entry type's names header lists
// one key per property and its constructor builds its property table from them; a value read or
// written through a key keeps the stored type whatever the caller holds.
template<typename T> class EntryPropertyKey
{
public:
    constexpr EntryPropertyKey(const char *storedName,
                               EntryStoredDefault storedDefault = KeyTypeDefault,
                               EntryCaption caption = {},
                               EntrySearch search = EntrySearch::NotSearchable,
                               const char *icon = nullptr)
        : m_name(storedName)
        , m_default(storedDefault)
        , m_caption(caption)
        , m_search(search)
        , m_icon(icon)
    {}

    using ValueType = T;

    QString name() const { return QLatin1String(m_name); }
    // The stored name's Latin-1 text, for tables of names.
    constexpr const char *rawName() const { return m_name; }
    QString key() const { return name(); }

    // The same property without its caption, for an entry version that stores none.
    constexpr EntryPropertyKey withoutCaption() const
    {
        return EntryPropertyKey(m_name, m_default, EntryCaption(), m_search, m_icon);
    }

    // The property as a new entry holds it; its caption is translated now and again whenever
    // the property's description is asked for.
    DataEntryProperty property() const
    {
        const QVariant value = m_default ? m_default() : QVariant::fromValue(T());
        DataEntryProperty property(name(), value, m_search == EntrySearch::Searchable, QIcon(),
                                   QString());
        if (m_icon)
            property.setIcon(QIcon(QLatin1String(m_icon)));
        if (m_caption.source) {
            const EntryCaption caption = m_caption;
            const auto translator = [caption] {
                return QObject::tr(caption.source, caption.comment);
            };
            property.setDescription(translator());
            property.setDescriptionTranslator(translator);
        }
        return property;
    }

private:
    const char *m_name;
    EntryStoredDefault m_default;
    EntryCaption m_caption;
    EntrySearch m_search;
    const char *m_icon;
};

template<typename T> T DataEntry::value(const EntryPropertyKey<T> &key) const
{
    return get(key.name()).template value<T>();
}

template<typename T>
bool DataEntry::setValue(const EntryPropertyKey<T> &key,
                         const typename EntryPropertyKey<T>::ValueType &value)
{
    return set(key.name(), QVariant::fromValue(value));
}

template<typename T> QVariant DataEntry::variant(const EntryPropertyKey<T> &key) const
{
    return get(key.name());
}

template<typename T>
bool DataEntry::setVariant(const EntryPropertyKey<T> &key, const QVariant &value)
{
    return set(key.name(), value);
}

template<typename First, typename... More>
DataEntry::DataEntry(const QString &guid, const EntryPropertyKey<First> &first,
                     const EntryPropertyKey<More> &...more)
    : DataEntry(guid, {first.property(), more.property()...})
{}

template<typename T> T ReadEntryProperty(const DataEntry &entry, const EntryPropertyKey<T> &key)
{
    return entry.value(key);
}

template<typename T>
bool WriteEntryProperty(DataEntry &entry, const EntryPropertyKey<T> &key, const T &value)
{
    return entry.setValue(key, value);
}

} // namespace CommonDRELM
