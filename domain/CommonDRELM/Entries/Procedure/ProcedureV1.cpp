#include "CommonDRELM/Entries/Procedure/ProcedureV1.h"

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DataEntryRegisterFactory.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/EnumerationPropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/ProcedureStepsPropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/StringPropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/QueryWidgets/EnumerationPropertySearchWidget.h>

#include <QIcon>
#include <QObject>
#include <QStringList>
#include <QVector>

namespace CommonDRELM::Entries::Procedure {

// The stream operators of QVector<double> are registered when the library loads, with those of
// the other container values.
ProcedureV1::ProcedureV1()
    : DataEntry(Guid(),
                {{QStringLiteral("Name"), QString(), true, QIcon(), QString()},
                 {QStringLiteral("Type"), QStringLiteral("relative"), true, QIcon(), QString()},
                 {QStringLiteral("Steps"), QVector<double>(), true, QIcon(), QString()}})
{
    customize(QStringLiteral("Name"),
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Procedure/name.png")),
              [] { return QObject::tr("Name", "Procedure"); });
    customize(QStringLiteral("Type"), QIcon(), [] { return QObject::tr("Type"); });
    customize(QStringLiteral("Steps"), QIcon(), [] { return QObject::tr("Steps"); });
}

ProcedureV1::ProcedureV1(const ProcedureV1 &other) = default;

ProcedureV1 &ProcedureV1::operator=(const ProcedureV1 &other) = default;

ProcedureV1::~ProcedureV1() = default;

QString ProcedureV1::Category()
{
    return QStringLiteral("drelm_dac_procedure");
}

QString ProcedureV1::Guid()
{
    return QStringLiteral("{2E5D0E89-6BF6-1014-916E-F99014A04EF6}");
}

QString ProcedureV1::Version()
{
    return QStringLiteral("v1");
}

DataEntryDisplayWidget *ProcedureV1::CreateEntryDisplayWidget(const ReaderPtr &reader,
                                                              const DataEntryConstPtr &entry,
                                                              const QString &, QWidget *parent)
{
    if (!entry)
        return nullptr;
    const QString title = entry->get(QStringLiteral("Name")).toString();
    const QString type = entry->get(QStringLiteral("Type")).toString();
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
    if (propertyName == QLatin1String("Type")) {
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
    if (propertyName == QLatin1String("Steps"))
        return new Fields::ProcedureStepsPropertyDisplayWidget(
            property, entry->getProperty(QStringLiteral("Type")), readOnly, reader, parent);
    const DataEntryProperty text = property;
    text.setValue(FormatProperty(entry, propertyName));
    return new Fields::StringPropertyDisplayWidget(text, readOnly, parent, false);
}

DataEntryPropertyQueryWidget *
ProcedureV1::CreateQueryWidget(const ReaderPtr &reader, const DataEntryConstPtr &entry,
                               const QString &classification, const QString &name,
                               const QStringList &path, QWidget *parent)
{
    if (!entry || path.isEmpty() || !entry->getPropertyNames().contains(path.last()))
        return nullptr;
    if (path.last() != QLatin1String("Type"))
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

QString ProcedureV1::FormatProperty(const DataEntryConstPtr &entry, const QString &name)
{
    if (!entry)
        return QString();
    if (name != QLatin1String("Steps"))
        return DataEntry::FormatProperty(entry, name);
    // Six significant digits in the C locale, whatever the language.
    QStringList texts;
    for (const double step : entry->get(name).value<QVector<double>>())
        texts.append(QStringLiteral("%1").arg(step, 0, 'g', -1, QLatin1Char(' ')));
    return texts.join(QLatin1Char(' '));
}

bool ProcedureV1::QueryProperty(const DataEntryConstPtr &entry, const QString &name,
                                const QVariant &query)
{
    return DataEntry::QueryProperty(entry, name, query);
}

namespace {
[[maybe_unused]] const DataEntryRegisterSelfRegistration<ProcedureV1> ProcedureV1MakerRegistration;
[[maybe_unused]] const DataEntryTypeSelfRegistration<ProcedureV1> ProcedureV1Registration;
} // namespace

} // namespace CommonDRELM::Entries::Procedure
