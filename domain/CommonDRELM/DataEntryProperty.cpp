#include "CommonDRELM/DataEntryProperty.h"

namespace CommonDRELM {

DataEntryProperty::DataEntryProperty() = default;

DataEntryProperty::DataEntryProperty(const QString &name, const QVariant &value,
                                     const bool &searchable, const QIcon &icon,
                                     const QString &description,
                                     const std::function<QString()> &translator)
    : m_name(name)
    , m_value(value)
    , m_searchable(searchable)
    , m_icon(icon)
    , m_description(description)
    , m_translator(translator)
{}

DataEntryProperty::DataEntryProperty(const DataEntryProperty &other) = default;

DataEntryProperty &DataEntryProperty::operator=(const DataEntryProperty &other) = default;

DataEntryProperty::~DataEntryProperty() = default;

QString DataEntryProperty::getName() const
{
    return m_name;
}

void DataEntryProperty::setName(const QString &name)
{
    m_name = name;
}

QVariant DataEntryProperty::getValue() const
{
    return m_value;
}

void DataEntryProperty::setValue(const QVariant &value) const
{
    m_value = value;
}

bool DataEntryProperty::isSearchable() const
{
    return m_searchable;
}

QIcon DataEntryProperty::getIcon() const
{
    return m_icon;
}

void DataEntryProperty::setIcon(const QIcon &icon)
{
    m_icon = icon;
}

QString DataEntryProperty::getDescription() const
{
    if (m_translator)
        return m_translator();
    return m_description.isEmpty() ? m_name : m_description;
}

void DataEntryProperty::setDescription(const QString &description)
{
    m_description = description;
}

void DataEntryProperty::setDescriptionTranslator(const std::function<QString()> &translator)
{
    m_translator = translator;
}

QMetaType::Type DataEntryProperty::getType() const
{
    return static_cast<QMetaType::Type>(m_value.type());
}

bool DataEntryProperty::updateFromProperty(const DataEntryProperty &other) const
{
    if (other.m_name != m_name)
        return false;
    m_value = other.m_value;
    m_searchable = other.m_searchable;
    m_icon = other.m_icon;
    m_description = other.m_description;
    m_translator = other.m_translator;
    return true;
}

} // namespace CommonDRELM
