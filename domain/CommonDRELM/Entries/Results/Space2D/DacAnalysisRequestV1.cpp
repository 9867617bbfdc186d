#include "CommonDRELM/Entries/Results/Space2D/DacAnalysisRequestV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/AnalysisRequestPropertyNames.h>

#include <QStringList>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacAnalysisRequestV1>
    DacAnalysisRequestV1Registration;

} // namespace

DacAnalysisRequestV1::DacAnalysisRequestV1()
    : DataEntry(Guid(), AnalysisRequestPropertyNames::ShotDataRefs,
                AnalysisRequestPropertyNames::PhaseRanges, AnalysisRequestPropertyNames::Ratio,
                AnalysisRequestPropertyNames::ReflectionDeadTime)
{}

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

void DacAnalysisRequestV1::setRatio(const int value)
{
    setValue(AnalysisRequestPropertyNames::Ratio, value);
}

void DacAnalysisRequestV1::setReflectionDeadTime(const qulonglong value)
{
    setValue(AnalysisRequestPropertyNames::ReflectionDeadTime, value);
}

} // namespace CommonDRELM::Entries::Results::Space2D
