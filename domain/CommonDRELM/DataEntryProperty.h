#pragma once

#include <CommonDRELM/Export.h>

#include <QIcon>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <functional>

class QDataStream;

namespace CommonDRELM {

class DataEntry;

// One named value of a data entry with its search flag, icon and caption. The value, flag,
// icon and caption can be replaced through a const reference (setValue, updateFromProperty):
// the entry hands its properties out by const reference and the name, their key, stays fixed.
class TRASTOR_EXPORT DataEntryProperty
{
public:
    DataEntryProperty();
    // The type of the value fixes the property's initial type; no caption translator.
    template<typename V>
    DataEntryProperty(const QString &name, const V &value, const bool &searchable,
                      const QIcon &icon, const QString &description)
        : DataEntryProperty(name, QVariant::fromValue(value), searchable, icon, description, {})
    {}
    DataEntryProperty(const DataEntryProperty &other);
    DataEntryProperty &operator=(const DataEntryProperty &other);
    virtual ~DataEntryProperty();

    QString getName() const;
    void setName(const QString &name);

    QVariant getValue() const;
    void setValue(const QVariant &value) const;

    bool isSearchable() const;

    QIcon getIcon() const;
    void setIcon(const QIcon &icon);

    // The translator's caption when one is set, else the description, else the name.
    QString getDescription() const;
    void setDescription(const QString &description);
    void setDescriptionTranslator(const std::function<QString()> &translator);

    // The type code of the value; one user-type code for every user type.
    QMetaType::Type getType() const;

    // Takes value, flag, icon, caption and translator of a property of the same name; false
    // (and nothing changed) for another name.
    bool updateFromProperty(const DataEntryProperty &other) const;

private:
    DataEntryProperty(const QString &name, const QVariant &value, const bool &searchable,
                      const QIcon &icon, const QString &description,
                      const std::function<QString()> &translator);

    // The raw data carries the stored caption, not a new translation.
    friend TRASTOR_EXPORT QDataStream &operator<<(QDataStream &stream, const DataEntry &entry);

    QString m_name;
    mutable QVariant m_value;
    mutable bool m_searchable = false;
    mutable QIcon m_icon;
    mutable QString m_description;
    mutable std::function<QString()> m_translator;
};

} // namespace CommonDRELM
