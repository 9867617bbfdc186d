#include "CommonDRELM/Entries/Procedure/ProcedureV1.h"

#include <CommonDRELM/DataEntryRegisterFactory.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>

#include <QStringList>

namespace CommonDRELM::Entries::Procedure {

ProcedureV1::ProcedureV1()
    : DataEntry(Guid(), ProcedurePropertyNames::Name, ProcedurePropertyNames::Type,
                ProcedurePropertyNames::Steps)
{}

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

QString ProcedureV1::FormatProperty(const DataEntryConstPtr &entry, const QString &name)
{
    if (!entry)
        return QString();
    if (name != ProcedurePropertyNames::Steps.name())
        return DataEntry::FormatProperty(entry, name);
    // Six significant digits in the C locale, whatever the language.
    QStringList texts;
    for (const double step : entry->value(ProcedurePropertyNames::Steps))
        texts.append(QStringLiteral("%1").arg(step, 0, 'g', -1, QLatin1Char(' ')));
    return texts.join(QLatin1Char(' '));
}

bool ProcedureV1::QueryProperty(const DataEntryConstPtr &entry, const QString &name,
                                const QVariant &query)
{
    return DataEntry::QueryProperty(entry, name, query);
}

QString ProcedureV1::name() const
{
    return value(ProcedurePropertyNames::Name).toString();
}

namespace {
// The widget functions first, then the type.
[[maybe_unused]] const DataEntryRegisterSelfRegistration<ProcedureV1>
    ProcedureV1WidgetsRegistration;
[[maybe_unused]] const DataEntryTypeSelfRegistration<ProcedureV1> ProcedureV1Registration;
} // namespace

} // namespace CommonDRELM::Entries::Procedure
