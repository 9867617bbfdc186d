#pragma once

#include <CommonDRELM/Analysis/CalibrationAnalysisType.h>
#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Calibration/CalibrationPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Calibration {

// A request to derive a calibration from a stored element: the kinds of source and result, the
// element's UUID and the data entry that holds it. The kinds are stored by name.
class TRASTOR_EXPORT DacCalibrationAnalysisRequestV1 : public DataEntry
{
public:
    DacCalibrationAnalysisRequestV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    // A null text for a value without a name.
    static QString
    ConvertSourceTypeToString(const CommonDRELM::Analysis::CalibrationAnalysisSourceType &type);
    static QString ConvertDestinationTypeToString(
        const CommonDRELM::Analysis::CalibrationAnalysisDestinationType &type);
    // 0 for a text that is not exactly a known name.
    static CommonDRELM::Analysis::CalibrationAnalysisSourceType
    ConvertStringToSourceType(const QString &name);
    static CommonDRELM::Analysis::CalibrationAnalysisDestinationType
    ConvertStringToDestinationType(const QString &name);

    CommonDRELM::Analysis::CalibrationAnalysisSourceType source() const;
    CommonDRELM::Analysis::CalibrationAnalysisDestinationType destination() const;
    QString elementUuid() const
    {
        return value(CalibrationPropertyNames::AnalysisRequest::ElementUuid);
    }
    QString dataEntryName() const
    {
        return value(CalibrationPropertyNames::AnalysisRequest::DataEntryName);
    }

    bool setSource(const CommonDRELM::Analysis::CalibrationAnalysisSourceType &type);
    bool setDestination(const CommonDRELM::Analysis::CalibrationAnalysisDestinationType &type);
    bool setElementUuid(const QString &uuid);
    bool setDataEntryName(const QString &name);

    // Both kinds known, a UUID and a data-entry name given.
    bool isValid() const override;
};

using DacCalibrationAnalysisRequestV1Ptr = std::shared_ptr<DacCalibrationAnalysisRequestV1>;
using DacCalibrationAnalysisRequestV1ConstPtr =
    std::shared_ptr<const DacCalibrationAnalysisRequestV1>;

} // namespace CommonDRELM::Entries::Calibration

Q_DECLARE_METATYPE(CommonDRELM::Entries::Calibration::DacCalibrationAnalysisRequestV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Calibration::DacCalibrationAnalysisRequestV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Calibration::DacCalibrationAnalysisRequestV1ConstPtr)
