#include "CommonDRELM/DataEntry.h"

#include <QRegularExpression>

namespace CommonDRELM {

DataEntry::DataEntry() = default;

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
    return found == m_properties.cend() ? QVariant() : found->getValue();
}

bool DataEntry::set(const QString &name, const QVariant &value)
{
    // find() detaches: copies that share the table keep their values.
    const auto found = m_properties.find(name);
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
    const auto found = m_properties.find(property.getName());
    if (found == m_properties.end())
        return false;
    return found->updateFromProperty(property);
}

void DataEntry::customize(const QString &name, const QIcon &icon,
                          const std::function<QString()> &translator)
{
    DataEntryProperty property = getProperty(name);
    if (property.getName() != name)
        return;
    property.setIcon(icon);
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
    return entry ? entry->get(propertyName).toString() : QString();
}

bool DataEntry::QueryProperty(const std::shared_ptr<const DataEntry> &entry,
                              const QString &propertyName, const QVariant &query)
{
    if (!entry || !entry->getPropertyNames().contains(propertyName))
        return false;
    const QString text = query.toString();
    const QString pattern = text.isEmpty() ? QStringLiteral("*") : QStringLiteral("*%1*").arg(text);
    const QRegularExpression expression(QRegularExpression::wildcardToRegularExpression(pattern),
                                        QRegularExpression::DotMatchesEverythingOption);
    return expression.match(entry->get(propertyName).toString()).hasMatch();
}

bool DataEntry::findNestedProperty(QStringList path, DataEntryProperty &property) const
{
    DataEntry owner;
    return findNestedPropertyEntry(std::move(path), owner, property);
}

bool DataEntry::findNestedPropertyEntry(QStringList path, DataEntry &entry,
                                        DataEntryProperty &property) const
{
    if (path.isEmpty())
        return false;
    if (path.size() == 1)
        entry = *this;
    const auto found = m_properties.constFind(path.takeFirst());
    if (found == m_properties.cend())
        return false;
    if (path.isEmpty()) {
        property = *found;
        return true;
    }
    const QVariant value = found->getValue();
    // The walk goes on in the out parameter, which may be this entry itself.
    entry = FromVariant(value);
    if (entry.isDefault())
        return false;
    return entry.findNestedPropertyEntry(std::move(path), entry, property);
}

bool DataEntry::findNestedPropertyEntry(QStringList path, std::shared_ptr<const DataEntry> &entry,
                                        DataEntryProperty &property) const
{
    if (path.isEmpty())
        return false;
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
    entry = owner;
    return result;
}

} // namespace CommonDRELM
