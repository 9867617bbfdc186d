#include "CommonDRELM/Entries/Recording/PdGlobalNavigationElementV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Recording/RecordingPropertyNames.h>

#include <QIcon>

namespace CommonDRELM::Entries::Recording {
namespace {

namespace GlobalNavigationNames = RecordingPropertyNames::GlobalNavigation;

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<PdGlobalNavigationElementV1>
    PdGlobalNavigationElementV1Registration;

} // namespace

PdGlobalNavigationElementV1::PdGlobalNavigationElementV1()
    : DataEntry(Guid(),
                {{GlobalNavigationNames::Type, QVariant::fromValue(PatternSnapshotElement), false,
                  QIcon(), QString()},
                 {GlobalNavigationNames::Classification, QString(), false, QIcon(), QString()},
                 {GlobalNavigationNames::Name, QString(), false, QIcon(), QString()},
                 {GlobalNavigationNames::EntryUuid, QString(), false, QIcon(), QString()},
                 {GlobalNavigationNames::ElementUuid, QString(), false, QIcon(), QString()}})
{}

PdGlobalNavigationElementV1::PdGlobalNavigationElementV1(const PdGlobalNavigationElementV1 &other) =
    default;

PdGlobalNavigationElementV1 &
PdGlobalNavigationElementV1::operator=(const PdGlobalNavigationElementV1 &other) = default;

PdGlobalNavigationElementV1::~PdGlobalNavigationElementV1() = default;

QString PdGlobalNavigationElementV1::Category()
{
    return QStringLiteral("pd_global_navigation_element");
}

QString PdGlobalNavigationElementV1::Version()
{
    return QStringLiteral("v1");
}

QString PdGlobalNavigationElementV1::Guid()
{
    return QStringLiteral("{793296C2-617E-11E7-9B46-058B48BFCB33}");
}

PdGlobalNavigationType PdGlobalNavigationElementV1::type() const
{
    return value(GlobalNavigationNames::Type);
}

void PdGlobalNavigationElementV1::setType(const PdGlobalNavigationType &value)
{
    setValue(GlobalNavigationNames::Type, value);
}

QString PdGlobalNavigationElementV1::classification() const
{
    return value(GlobalNavigationNames::Classification);
}

void PdGlobalNavigationElementV1::setClassification(const QString &value)
{
    setValue(GlobalNavigationNames::Classification, value);
}

QString PdGlobalNavigationElementV1::name() const
{
    return value(GlobalNavigationNames::Name);
}

void PdGlobalNavigationElementV1::setName(const QString &value)
{
    setValue(GlobalNavigationNames::Name, value);
}

QString PdGlobalNavigationElementV1::entryUuid() const
{
    return value(GlobalNavigationNames::EntryUuid);
}

void PdGlobalNavigationElementV1::setEntryUuid(const QString &value)
{
    setValue(GlobalNavigationNames::EntryUuid, value);
}

QString PdGlobalNavigationElementV1::elementUuid() const
{
    return value(GlobalNavigationNames::ElementUuid);
}

void PdGlobalNavigationElementV1::setElementUuid(const QString &value)
{
    setValue(GlobalNavigationNames::ElementUuid, value);
}

} // namespace CommonDRELM::Entries::Recording
