#include "CommonDRELM/Entries/Results/Space2D/DacAnalysisDoubleSideDataSourceV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/DoubleSideDataSourcePropertyNames.h>

#include <QStringList>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacAnalysisDoubleSideDataSourceV1>
    DacAnalysisDoubleSideDataSourceV1Registration;

} // namespace

DacAnalysisDoubleSideDataSourceV1::DacAnalysisDoubleSideDataSourceV1()
    : DataEntry(Guid(), DoubleSideDataSourcePropertyNames::Type,
                DoubleSideDataSourcePropertyNames::Length, DoubleSideDataSourcePropertyNames::Data)
{}

QString DacAnalysisDoubleSideDataSourceV1::Category()
{
    return QStringLiteral("drelm_dac_analysis_double_side_data_source");
}

QString DacAnalysisDoubleSideDataSourceV1::Version()
{
    return QStringLiteral("v1");
}

QString DacAnalysisDoubleSideDataSourceV1::Guid()
{
    return QStringLiteral("{768AD062-6CA3-1014-9D25-CA757E47A767}");
}

void DacAnalysisDoubleSideDataSourceV1::setLength(const double value)
{
    setValue(DoubleSideDataSourcePropertyNames::Length, value);
}

} // namespace CommonDRELM::Entries::Results::Space2D
