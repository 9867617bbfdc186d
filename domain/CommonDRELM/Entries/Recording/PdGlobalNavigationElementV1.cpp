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
    return ReadEntryProperty(*this, GlobalNavigationNames::Type);
}

void PdGlobalNavigationElementV1::setType(const PdGlobalNavigationType &value)
{
    WriteEntryProperty(*this, GlobalNavigationNames::Type, value);
}

QString PdGlobalNavigationElementV1::classification() const
{
    return ReadEntryProperty(*this, GlobalNavigationNames::Classification);
}

void PdGlobalNavigationElementV1::setClassification(const QString &value)
{
    WriteEntryProperty(*this, GlobalNavigationNames::Classification, value);
}

QString PdGlobalNavigationElementV1::name() const
{
    return ReadEntryProperty(*this, GlobalNavigationNames::Name);
}

void PdGlobalNavigationElementV1::setName(const QString &value)
{
    WriteEntryProperty(*this, GlobalNavigationNames::Name, value);
}

QString PdGlobalNavigationElementV1::entryUuid() const
{
    return ReadEntryProperty(*this, GlobalNavigationNames::EntryUuid);
}

void PdGlobalNavigationElementV1::setEntryUuid(const QString &value)
{
    WriteEntryProperty(*this, GlobalNavigationNames::EntryUuid, value);
}

QString PdGlobalNavigationElementV1::elementUuid() const
{
    return ReadEntryProperty(*this, GlobalNavigationNames::ElementUuid);
}

void PdGlobalNavigationElementV1::setElementUuid(const QString &value)
{
    WriteEntryProperty(*this, GlobalNavigationNames::ElementUuid, value);
}

} // namespace CommonDRELM::Entries::Recording
