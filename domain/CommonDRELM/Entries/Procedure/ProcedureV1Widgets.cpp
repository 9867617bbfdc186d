#include "CommonDRELM/Entries/Procedure/ProcedureV1.h"

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Entries/Procedure/ProcedurePropertyNames.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/EnumerationPropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/ProcedureStepsPropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/StringPropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/QueryWidgets/EnumerationPropertySearchWidget.h>

namespace CommonDRELM::Entries::Procedure {
namespace {

namespace ProcedureNames = ProcedurePropertyNames;

} // namespace

DataEntryDisplayWidget *ProcedureV1::CreateEntryDisplayWidget(const ReaderPtr &reader,
                                                              const DataEntryConstPtr &entry,
                                                              const QString &, QWidget *parent)
{
    if (!entry)
        return nullptr;
    const QString title = entry->value(ProcedureNames::Name).toString();
    const QString type = entry->value(ProcedureNames::Type);
    return DataEntry::CreateEntryDisplayWidget(
        reader, entry, parent, [title] { return title; }, [type] { return type; }, {});
}

DataEntryPropertyDisplayWidget *
ProcedureV1::CreatePropertyDisplayWidget(const ReaderPtr &reader, const DataEntryConstPtr &entry,
                                         const QString &, const QString &propertyName,
                                         const bool &readOnly, QWidget *parent)
{
    namespace Fields = Widgets::PropertyDisplayWidgets;
    if (!entry || !entry->getPropertyNames().contains(propertyName))
        return nullptr;
    const DataEntryProperty property = entry->getProperty(propertyName);
    if (propertyName == ProcedureNames::Type.name()) {
        auto *field = new Fields::EnumerationPropertyDisplayWidget(
            property, readOnly,
            [](const DataEntryProperty &shown) { return shown.getValue().toString(); }, parent);
        for (const QString &type : DAC::utils::GetDacProcedureTypeStrings()) {
            DAC::DacEnumerationValueInfo info;
            if (DAC::utils::ConvertStringToDacProcedureTypeInfo(type, info))
                field->registerEnumeration(type, info.icon, info.name, info.translator);
        }
        return field;
    }
    if (propertyName == ProcedureNames::Steps.name())
        return new Fields::ProcedureStepsPropertyDisplayWidget(
            property, entry->getProperty(ProcedureNames::Type.name()), readOnly, reader, parent);
    const DataEntryProperty text = property;
    text.setValue(ProcedureV1::FormatProperty(entry, propertyName));
    return new Fields::StringPropertyDisplayWidget(text, readOnly, parent, false);
}

DataEntryPropertyQueryWidget *
ProcedureV1::CreateQueryWidget(const ReaderPtr &reader, const DataEntryConstPtr &entry,
                               const QString &classification, const QString &name,
                               const QStringList &path, QWidget *parent)
{
    if (!entry || path.isEmpty() || !entry->getPropertyNames().contains(path.last()))
        return nullptr;
    if (path.last() != ProcedureNames::Type.name())
        return DataEntry::CreateQueryWidget(reader, entry, classification, name, path, parent);
    auto *search = new Widgets::QueryWidgets::EnumerationPropertySearchWidget(
        reader, classification, name, path, parent);
    search->startInitialization();
    for (const QString &type : DAC::utils::GetDacProcedureTypeStrings()) {
        DAC::DacEnumerationValueInfo info;
        if (DAC::utils::ConvertStringToDacProcedureTypeInfo(type, info))
            search->insertEnumeration(info.name, info.translator, info.icon);
    }
    search->endInitialization();
    return search;
}

} // namespace CommonDRELM::Entries::Procedure
