#include "CommonDRELM/Entries/Results/Space2D/DacAnalysisRequestV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>

#include <QIcon>
#include <QStringList>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacAnalysisRequestV1>
    DacAnalysisRequestV1Registration;

} // namespace

DacAnalysisRequestV1::DacAnalysisRequestV1()
    : DataEntry(Guid(),
                {{QStringLiteral("ShotDataRefs"), QStringList(), false, QIcon(), QString()},
                 {QStringLiteral("PhaseRanges"), QVector<Shared::DoubleInterval>(), false, QIcon(),
                  QString()},
                 {QStringLiteral("Ratio"), 10, false, QIcon(), QString()},
                 {QStringLiteral("ReflectionDeadTime"), qulonglong(0), false, QIcon(), QString()}})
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

} // namespace CommonDRELM::Entries::Results::Space2D
