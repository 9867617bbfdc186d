#include "CommonDRELM/Entries/Calibration/DacCalibrationAnalysisRequestV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Calibration/CalibrationPropertyNames.h>

#include <QMap>

namespace CommonDRELM::Entries::Calibration {
namespace {

using CommonDRELM::Analysis::CalibrationAnalysisDestinationType;
using CommonDRELM::Analysis::CalibrationAnalysisSourceType;

namespace AnalysisRequestNames = CalibrationPropertyNames::AnalysisRequest;

// The stored names; value 0 has none.
const QMap<QString, CalibrationAnalysisSourceType> AnalysisRequestSourceNames = {
    {QStringLiteral("sourceShot"), CommonDRELM::Analysis::CalibrationAnalysisSourceShot},
    {QStringLiteral("sourceTdr"), CommonDRELM::Analysis::CalibrationAnalysisSourceTdr},
    {QStringLiteral("sourcePd"), CommonDRELM::Analysis::CalibrationAnalysisSourcePd}};
const QMap<QString, CalibrationAnalysisDestinationType> AnalysisRequestDestinationNames = {
    {QStringLiteral("destinationTdr"), CommonDRELM::Analysis::CalibrationAnalysisDestinationTdr},
    {QStringLiteral("destinationPd"), CommonDRELM::Analysis::CalibrationAnalysisDestinationPd}};

// The first name in name order whose value is the type; a null text when none is.
template<typename Type> QString AnalysisRequestNameOf(const QMap<QString, Type> &names, Type type)
{
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (it.value() == type)
            return it.key();
    }
    return QString();
}

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacCalibrationAnalysisRequestV1>
    DacCalibrationAnalysisRequestV1Registration;

} // namespace

DacCalibrationAnalysisRequestV1::DacCalibrationAnalysisRequestV1()
    : DataEntry(Guid(), AnalysisRequestNames::SourceType, AnalysisRequestNames::DestinationType,
                AnalysisRequestNames::ElementUuid, AnalysisRequestNames::DataEntryName)
{}

QString DacCalibrationAnalysisRequestV1::Category()
{
    return QStringLiteral("drelm_dac_calibration_analysis_request");
}

QString DacCalibrationAnalysisRequestV1::Version()
{
    return QStringLiteral("V1");
}

QString DacCalibrationAnalysisRequestV1::Guid()
{
    return QStringLiteral("{9797D707-6C05-1014-AE7E-7AA07F47A826}");
}

QString DacCalibrationAnalysisRequestV1::ConvertSourceTypeToString(
    const CalibrationAnalysisSourceType &type)
{
    return AnalysisRequestNameOf(AnalysisRequestSourceNames, type);
}

QString DacCalibrationAnalysisRequestV1::ConvertDestinationTypeToString(
    const CalibrationAnalysisDestinationType &type)
{
    return AnalysisRequestNameOf(AnalysisRequestDestinationNames, type);
}

CalibrationAnalysisSourceType
DacCalibrationAnalysisRequestV1::ConvertStringToSourceType(const QString &name)
{
    return AnalysisRequestSourceNames.value(name,
                                            CommonDRELM::Analysis::CalibrationAnalysisSourceNone);
}

CalibrationAnalysisDestinationType
DacCalibrationAnalysisRequestV1::ConvertStringToDestinationType(const QString &name)
{
    return AnalysisRequestDestinationNames.value(
        name, CommonDRELM::Analysis::CalibrationAnalysisDestinationNone);
}

CalibrationAnalysisSourceType DacCalibrationAnalysisRequestV1::source() const
{
    return ConvertStringToSourceType(value(AnalysisRequestNames::SourceType));
}

CalibrationAnalysisDestinationType DacCalibrationAnalysisRequestV1::destination() const
{
    return ConvertStringToDestinationType(value(AnalysisRequestNames::DestinationType));
}

bool DacCalibrationAnalysisRequestV1::setSource(const CalibrationAnalysisSourceType &type)
{
    return setValue(AnalysisRequestNames::SourceType, ConvertSourceTypeToString(type));
}

bool DacCalibrationAnalysisRequestV1::setDestination(const CalibrationAnalysisDestinationType &type)
{
    return setValue(AnalysisRequestNames::DestinationType, ConvertDestinationTypeToString(type));
}

bool DacCalibrationAnalysisRequestV1::setElementUuid(const QString &uuid)
{
    return setValue(AnalysisRequestNames::ElementUuid, uuid);
}

bool DacCalibrationAnalysisRequestV1::setDataEntryName(const QString &name)
{
    return setValue(AnalysisRequestNames::DataEntryName, name);
}

bool DacCalibrationAnalysisRequestV1::isValid() const
{
    return source() != CommonDRELM::Analysis::CalibrationAnalysisSourceNone &&
           destination() != CommonDRELM::Analysis::CalibrationAnalysisDestinationNone &&
           !elementUuid().isEmpty() && !dataEntryName().isEmpty();
}

} // namespace CommonDRELM::Entries::Calibration
