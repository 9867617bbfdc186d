/*
 * Builds the Qt widgets that show and search the entry's values and chooses their kind by
 * property. IsDateProperty makes that choice for showing as well as for searching, so a property
 * shown as a date is also searched as one. All three factories return null when the entry is null,
 * and the two that serve a single property also when the entry has no property of that name, so a
 * caller must be ready for a null widget.
 */
#include "CommonDRELM/Entries/Test/MetaInformationV1.h"

#include <CommonDRELM/Widgets/PropertyDisplayWidgets/DateTimePropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/StringPropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/QueryWidgets/DateTimePropertySearchWidget.h>

#include <QObject>

namespace CommonDRELM::Entries::Test {

DataEntryDisplayWidget *MetaInformationV1::CreateEntryDisplayWidget(const ReaderPtr &reader,
                                                                    const DataEntryConstPtr &entry,
                                                                    const QString &,
                                                                    QWidget *parent)
{
    if (!entry)
        return nullptr;
    return DataEntry::CreateEntryDisplayWidget(
        reader, entry, parent, [] { return QObject::tr("MetaInformation"); }, {}, {});
}

DataEntryPropertyDisplayWidget *
MetaInformationV1::CreatePropertyDisplayWidget(const ReaderPtr &, const DataEntryConstPtr &entry,
                                               const QString &, const QString &propertyName,
                                               const bool &readOnly, QWidget *parent)
{
    // The null test has to stand first, because the name lookup goes through the entry.
    if (!entry || !entry->getPropertyNames().contains(propertyName))
        return nullptr;
    const DataEntryProperty property = entry->getProperty(propertyName);
    if (MetaInformationV1::IsDateProperty(propertyName))
        return new Widgets::PropertyDisplayWidgets::DateTimePropertyDisplayWidget(
            property, 2, readOnly, true, parent);
    // Reached only for properties that are no dates: FormatProperty returns text, and a date
    // replaced by its text would no longer be a QDateTime for the date widget above.
    property.setValue(MetaInformationV1::FormatProperty(entry, propertyName));
    return new Widgets::PropertyDisplayWidgets::StringPropertyDisplayWidget(property, readOnly,
                                                                            parent, false);
}

DataEntryPropertyQueryWidget *
MetaInformationV1::CreateQueryWidget(const ReaderPtr &reader, const DataEntryConstPtr &entry,
                                     const QString &classification, const QString &name,
                                     const QStringList &path, QWidget *parent)
{
    // The last path element selects the property, not the name argument: a path of "MetaData",
    // "Start" leads to the date search. The path is tested for emptiness before last(), which
    // requires a non-empty list.
    if (!entry || path.isEmpty() || !entry->getPropertyNames().contains(path.last()))
        return nullptr;
    if (MetaInformationV1::IsDateProperty(path.last()))
        return new Widgets::QueryWidgets::DateTimePropertySearchWidget(reader, classification, name,
                                                                       path, parent);
    return DataEntry::CreateQueryWidget(reader, entry, classification, name, path, parent);
}

} // namespace CommonDRELM::Entries::Test
