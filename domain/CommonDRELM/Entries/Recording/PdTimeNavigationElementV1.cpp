#include "CommonDRELM/Entries/Recording/PdTimeNavigationElementV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Recording/RecordingPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space1D/SignalValueV1.h>

#include <QIcon>

namespace CommonDRELM::Entries::Recording {
namespace {

namespace TimeNavigationNames = RecordingPropertyNames::TimeNavigation;

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<PdTimeNavigationElementV1>
    PdTimeNavigationElementV1Registration;

} // namespace

PdTimeNavigationElementV1::PdTimeNavigationElementV1()
    : DataEntry(Guid(),
                {{TimeNavigationNames::Index, 0U, false, QIcon(), QString()},
                 {TimeNavigationNames::StartingSecond, 0U, false, QIcon(), QString()},
                 {TimeNavigationNames::GlobalIndex, 0U, false, QIcon(), QString()},
                 {TimeNavigationNames::PeriodBlockUuid, QString(), false, QIcon(), QString()},
                 {TimeNavigationNames::PeriodOffset, 0U, false, QIcon(), QString()},
                 {TimeNavigationNames::Qiec, QVariant::fromValue(Results::Space1D::SignalValueV1()),
                  false, QIcon(), QString()}})
{}

PdTimeNavigationElementV1::PdTimeNavigationElementV1(const PdTimeNavigationElementV1 &other) =
    default;

PdTimeNavigationElementV1 &
PdTimeNavigationElementV1::operator=(const PdTimeNavigationElementV1 &other) = default;

PdTimeNavigationElementV1::~PdTimeNavigationElementV1() = default;

QString PdTimeNavigationElementV1::Category()
{
    return QStringLiteral("pd_time_navigation_element");
}

QString PdTimeNavigationElementV1::Version()
{
    return QStringLiteral("v1");
}

QString PdTimeNavigationElementV1::Guid()
{
    return QStringLiteral("{A9F1E322-6178-11E7-AEE6-AB8448BFCB33}");
}

uint PdTimeNavigationElementV1::index() const
{
    return value(TimeNavigationNames::Index);
}

void PdTimeNavigationElementV1::setIndex(uint value)
{
    setValue(TimeNavigationNames::Index, value);
}

uint PdTimeNavigationElementV1::startingSecond() const
{
    return value(TimeNavigationNames::StartingSecond);
}

void PdTimeNavigationElementV1::setStartingSecond(uint value)
{
    setValue(TimeNavigationNames::StartingSecond, value);
}

uint PdTimeNavigationElementV1::globalIndex() const
{
    return value(TimeNavigationNames::GlobalIndex);
}

void PdTimeNavigationElementV1::setGlobalIndex(uint value)
{
    setValue(TimeNavigationNames::GlobalIndex, value);
}

QString PdTimeNavigationElementV1::periodBlockUuid() const
{
    return value(TimeNavigationNames::PeriodBlockUuid);
}

void PdTimeNavigationElementV1::setPeriodBlockUuid(const QString &value)
{
    setValue(TimeNavigationNames::PeriodBlockUuid, value);
}

uint PdTimeNavigationElementV1::periodOffset() const
{
    return value(TimeNavigationNames::PeriodOffset);
}

void PdTimeNavigationElementV1::setPeriodOffset(uint value)
{
    setValue(TimeNavigationNames::PeriodOffset, value);
}

Results::Space1D::SignalValueV1 PdTimeNavigationElementV1::qiec() const
{
    return value(TimeNavigationNames::Qiec);
}

void PdTimeNavigationElementV1::setQiec(const Results::Space1D::SignalValueV1 &value)
{
    setValue(TimeNavigationNames::Qiec, value);
}

} // namespace CommonDRELM::Entries::Recording
