#include "CommonDRELM/Entries/Procedure/ProcedureV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Procedure/ProcedurePropertyNames.h>

#include <QIcon>
#include <QObject>
#include <QStringList>
#include <QVector>

namespace CommonDRELM::Entries::Procedure {

// The stream operators of QVector<double> are registered when the library loads, with those of
// the other container values.
ProcedureV1::ProcedureV1()
    : DataEntry(
          Guid(),
          {{ProcedurePropertyNames::Name, QString(), true, QIcon(), QString()},
           {ProcedurePropertyNames::Type, QStringLiteral("relative"), true, QIcon(), QString()},
           {ProcedurePropertyNames::Steps, QVector<double>(), true, QIcon(), QString()}})
{
    customize(ProcedurePropertyNames::Name,
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Procedure/name.png")),
              [] { return QObject::tr("Name", "Procedure"); });
    customize(ProcedurePropertyNames::Type, QIcon(), [] { return QObject::tr("Type"); });
    customize(ProcedurePropertyNames::Steps, QIcon(), [] { return QObject::tr("Steps"); });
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

QString ProcedureV1::FormatProperty(const DataEntryConstPtr &entry, const QString &name)
{
    if (!entry)
        return QString();
    if (name != ProcedurePropertyNames::Steps)
        return DataEntry::FormatProperty(entry, name);
    // Six significant digits in the C locale, whatever the language.
    QStringList texts;
    for (const double step : ReadEntryProperty(*entry, ProcedurePropertyNames::Steps))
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
    return ReadEntryProperty(*this, ProcedurePropertyNames::Name).toString();
}

void ProcedureV1::setName(const QVariant &value)
{
    WriteEntryProperty(*this, ProcedurePropertyNames::Name, value);
}

QString ProcedureV1::type() const
{
    return ReadEntryProperty(*this, ProcedurePropertyNames::Type);
}

void ProcedureV1::setType(const QString &value)
{
    WriteEntryProperty(*this, ProcedurePropertyNames::Type, value);
}

QVector<double> ProcedureV1::steps() const
{
    return ReadEntryProperty(*this, ProcedurePropertyNames::Steps);
}

void ProcedureV1::setSteps(const QVector<double> &value)
{
    WriteEntryProperty(*this, ProcedurePropertyNames::Steps, value);
}

namespace {
[[maybe_unused]] const DataEntryTypeSelfRegistration<ProcedureV1> ProcedureV1Registration;
} // namespace

} // namespace CommonDRELM::Entries::Procedure
