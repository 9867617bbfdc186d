#include "CommonDRELM/Entries/Results/Space2D/DacAnalysisRequestV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/AnalysisRequestPropertyNames.h>

#include <QIcon>
#include <QStringList>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacAnalysisRequestV1>
    DacAnalysisRequestV1Registration;

} // namespace

DacAnalysisRequestV1::DacAnalysisRequestV1()
    : DataEntry(Guid(), {{AnalysisRequestPropertyNames::ShotDataRefs, QStringList(), false, QIcon(),
                          QString()},
                         {AnalysisRequestPropertyNames::PhaseRanges,
                          QVector<Shared::DoubleInterval>(), false, QIcon(), QString()},
                         {AnalysisRequestPropertyNames::Ratio, 10, false, QIcon(), QString()},
                         {AnalysisRequestPropertyNames::ReflectionDeadTime, qulonglong(0), false,
                          QIcon(), QString()}})
{}

DacAnalysisRequestV1::DacAnalysisRequestV1(const DacAnalysisRequestV1 &other) = default;

DacAnalysisRequestV1 &DacAnalysisRequestV1::operator=(const DacAnalysisRequestV1 &other) = default;

DacAnalysisRequestV1::~DacAnalysisRequestV1() = default;

QString DacAnalysisRequestV1::Category()
{
    return QStringLiteral("drelm_dac_analysis_request");
}

QString DacAnalysisRequestV1::Version()
{
    return QStringLiteral("v1");
}

QString DacAnalysisRequestV1::Guid()
{
    return QStringLiteral("{66897267-75CD-1014-AC49-D0B3DBAC6C7E}");
}

QStringList DacAnalysisRequestV1::shotDataRefs() const
{
    return value(AnalysisRequestPropertyNames::ShotDataRefs);
}

void DacAnalysisRequestV1::setShotDataRefs(const QStringList &value)
{
    setValue(AnalysisRequestPropertyNames::ShotDataRefs, value);
}

QVector<Shared::DoubleInterval> DacAnalysisRequestV1::phaseRanges() const
{
    return value(AnalysisRequestPropertyNames::PhaseRanges);
}

void DacAnalysisRequestV1::setPhaseRanges(const QVector<Shared::DoubleInterval> &value)
{
    setValue(AnalysisRequestPropertyNames::PhaseRanges, value);
}

int DacAnalysisRequestV1::ratio() const
{
    return value(AnalysisRequestPropertyNames::Ratio);
}

void DacAnalysisRequestV1::setRatio(const int value)
{
    setValue(AnalysisRequestPropertyNames::Ratio, value);
}

qulonglong DacAnalysisRequestV1::reflectionDeadTime() const
{
    return value(AnalysisRequestPropertyNames::ReflectionDeadTime);
}

void DacAnalysisRequestV1::setReflectionDeadTime(const qulonglong value)
{
    setValue(AnalysisRequestPropertyNames::ReflectionDeadTime, value);
}

} // namespace CommonDRELM::Entries::Results::Space2D
