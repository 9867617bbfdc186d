#include "CommonDRELM/Entries/Results/Space2D/DacAnalysisDoubleSideDataSourceV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/DoubleSideDataSourcePropertyNames.h>

#include <QIcon>
#include <QStringList>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacAnalysisDoubleSideDataSourceV1>
    DacAnalysisDoubleSideDataSourceV1Registration;

} // namespace

DacAnalysisDoubleSideDataSourceV1::DacAnalysisDoubleSideDataSourceV1()
    : DataEntry(
          Guid(),
          {{DoubleSideDataSourcePropertyNames::Type, QString(), false, QIcon(), QString()},
           {DoubleSideDataSourcePropertyNames::Length, 0.0, false, QIcon(), QString()},
           {DoubleSideDataSourcePropertyNames::Data, QStringList(), false, QIcon(), QString()}})
{}

DacAnalysisDoubleSideDataSourceV1::DacAnalysisDoubleSideDataSourceV1(
    const DacAnalysisDoubleSideDataSourceV1 &other) = default;

DacAnalysisDoubleSideDataSourceV1 &DacAnalysisDoubleSideDataSourceV1::operator=(
    const DacAnalysisDoubleSideDataSourceV1 &other) = default;

DacAnalysisDoubleSideDataSourceV1::~DacAnalysisDoubleSideDataSourceV1() = default;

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

QString DacAnalysisDoubleSideDataSourceV1::type() const
{
    return value(DoubleSideDataSourcePropertyNames::Type);
}

void DacAnalysisDoubleSideDataSourceV1::setType(const QString &value)
{
    setValue(DoubleSideDataSourcePropertyNames::Type, value);
}

double DacAnalysisDoubleSideDataSourceV1::length() const
{
    return value(DoubleSideDataSourcePropertyNames::Length);
}

void DacAnalysisDoubleSideDataSourceV1::setLength(const double value)
{
    setValue(DoubleSideDataSourcePropertyNames::Length, value);
}

QStringList DacAnalysisDoubleSideDataSourceV1::data() const
{
    return value(DoubleSideDataSourcePropertyNames::Data);
}

void DacAnalysisDoubleSideDataSourceV1::setData(const QStringList &value)
{
    setValue(DoubleSideDataSourcePropertyNames::Data, value);
}

} // namespace CommonDRELM::Entries::Results::Space2D
