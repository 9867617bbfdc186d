#pragma once

#include <CommonDRELM/Analysis/CalibrationAnalysisType.h>

#include <QString>
#include <QtGlobal>

namespace CommonDRELM::Calibration::Interfaces {

// Analyses a calibration source of a device (a calibration shot or a stored calibration) and
// publishes the result for that device.
class Q_DECL_EXPORT CalibrationInterface
{
public:
    virtual bool analyseCalibration(const Analysis::CalibrationAnalysisSourceType &sourceType,
                                    const QString &elementUuid, const QString &dataEntryName) = 0;
    virtual ~CalibrationInterface() = default;
};

} // namespace CommonDRELM::Calibration::Interfaces
