#include "CommonDRELM/Widgets/EntryWidgets/MetaInformationEntryWidgets.h"

#include <CommonDRELM/DataEntryRegisterFactory.h>
#include <CommonDRELM/Entries/Test/MetaInformationV1.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/DateTimePropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/StringPropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/QueryWidgets/DateTimePropertySearchWidget.h>

#include <QObject>

namespace CommonDRELM::Widgets::EntryWidgets {
namespace {

using Entries::Test::MetaInformationV1;

[[maybe_unused]] const DataEntryRegisterSelfRegistration<MetaInformationV1,
                                                         MetaInformationEntryWidgets>
    MetaInformationEntryWidgetsRegistration;

} // namespace

DataEntryDisplayWidget *MetaInformationEntryWidgets::CreateEntryDisplayWidget(
    const ReaderPtr &reader, const DataEntryConstPtr &entry, const QString &, QWidget *parent)
{
    if (!entry)
        return nullptr;
    return DataEntry::CreateEntryDisplayWidget(
        reader, entry, parent, [] { return QObject::tr("MetaInformation"); }, {}, {});
}

DataEntryPropertyDisplayWidget *MetaInformationEntryWidgets::CreatePropertyDisplayWidget(
    const ReaderPtr &, const DataEntryConstPtr &entry, const QString &, const QString &propertyName,
    const bool &readOnly, QWidget *parent)
{
    if (!entry || !entry->getPropertyNames().contains(propertyName))
        return nullptr;
    const DataEntryProperty property = entry->getProperty(propertyName);
    if (MetaInformationV1::IsDateProperty(propertyName))
        return new PropertyDisplayWidgets::DateTimePropertyDisplayWidget(property, 2, readOnly,
                                                                         true, parent);
    property.setValue(MetaInformationV1::FormatProperty(entry, propertyName));
    return new PropertyDisplayWidgets::StringPropertyDisplayWidget(property, readOnly, parent,
                                                                   false);
}

DataEntryPropertyQueryWidget *MetaInformationEntryWidgets::CreateQueryWidget(
    const ReaderPtr &reader, const DataEntryConstPtr &entry, const QString &classification,
    const QString &name, const QStringList &path, QWidget *parent)
{
    if (!entry || path.isEmpty() || !entry->getPropertyNames().contains(path.last()))
        return nullptr;
    if (MetaInformationV1::IsDateProperty(path.last()))
        return new QueryWidgets::DateTimePropertySearchWidget(reader, classification, name, path,
                                                              parent);
    return DataEntry::CreateQueryWidget(reader, entry, classification, name, path, parent);
}

} // namespace CommonDRELM::Widgets::EntryWidgets
