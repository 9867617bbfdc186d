#pragma once

#include <CommonDRELM/Export.h>

#include <QMetaType>
#include <QString>

// The texts of the library's common enumerations as configuration attributes store them. They are
// data, not translations: lookups by text compare exactly, with case. The connection status texts
// are in ConnectionStatus.h.
namespace CommonDRELM {

enum GatingStatus : int {
    GatingDeactivated = 0,
    GatingEnabled = 1,
    GatingActive = 2,
    GatingActiveAndEnabled = 3,
    GatingUnknown = 4
};

enum CalibrationStatus : int { Calibrated = 1, NotCalibrated = 2, CalibrationRunning = 3 };

enum CalibrationProcess : int {
    CalibrationStarting = 1,
    CalibrationReset = 2,
    CalibrationProcessRunning = 3,
    CalibrationFailed = 4,
    CalibrationFinished = 5
};

enum AutorangeMode : int { AutorangeFull = 1, AutorangeSemi = 2, AutorangeNone = 3 };

enum OffsetCompensationMode : int { OffsetCompensationFull = 1, OffsetCompensationNone = 2 };

enum EvaluationResults : int {
    EvaluationUnknownResult = 0,
    EvaluationSuccess = 1,
    EvaluationInvalidRawPeriod = 2,
    EvaluationPreprocessingFailed = 3
};

// The filters of a PD device; each is selected by the register value of the same number.
enum FilterType : int { FilterTypeOne = 1, FilterTypeTwo = 2 };

// "unknown gating status" / 4 outside the table.
TRASTOR_EXPORT QString ConvertGatingStatusToString(GatingStatus status);
TRASTOR_EXPORT GatingStatus ConvertStringToGatingStatus(const QString &text);

// "unknown calibration status" / 0 outside the table.
TRASTOR_EXPORT QString ConvertCalibrationStatusToString(const CalibrationStatus &status);
TRASTOR_EXPORT CalibrationStatus ConvertStringToCalibrationStatus(const QString &text);

// "unknown calibration process" / 0 outside the table.
TRASTOR_EXPORT QString ConvertCalibrationProcessToString(const CalibrationProcess &process);
TRASTOR_EXPORT CalibrationProcess ConvertStringToCalibrationProcess(const QString &text);

// "unknown" / the given default outside the table.
TRASTOR_EXPORT QString ConvertAutorangeModeToString(const AutorangeMode &mode);
TRASTOR_EXPORT AutorangeMode ConvertStringToAutorangeMode(const QString &text,
                                                          const AutorangeMode &defaultMode);

// "unknown" / the given default outside the table.
TRASTOR_EXPORT QString ConvertOffsetCompensationModeToString(const OffsetCompensationMode &mode);
TRASTOR_EXPORT OffsetCompensationMode ConvertStringToOffsetCompensationMode(
    const QString &text, const OffsetCompensationMode &defaultMode);

// "unknown result with id: <value>" outside the table.
TRASTOR_EXPORT QString ConvertEvaluationResultToString(const EvaluationResults &result);

// 0 / the given default outside the table.
TRASTOR_EXPORT quint8 ConvertFilterTypeToRegisterValue(const FilterType &type);
TRASTOR_EXPORT FilterType ConvertRegisterValueToFilterType(const quint8 &value,
                                                           const FilterType &defaultType);

} // namespace CommonDRELM

Q_DECLARE_METATYPE(CommonDRELM::GatingStatus)
Q_DECLARE_METATYPE(CommonDRELM::CalibrationStatus)
Q_DECLARE_METATYPE(CommonDRELM::CalibrationProcess)
Q_DECLARE_METATYPE(CommonDRELM::FilterType)
