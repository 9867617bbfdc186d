#include "EnumerationTexts.h"

#include <QMap>

namespace CommonDRELM {

namespace {

const QMap<GatingStatus, QString> &GatingStatusTexts()
{
    static const QMap<GatingStatus, QString> texts{
        {GatingDeactivated, QStringLiteral("deactivated")},
        {GatingEnabled, QStringLiteral("enabled")},
        {GatingActive, QStringLiteral("active")},
        {GatingActiveAndEnabled, QStringLiteral("active_and_enabled")},
        {GatingUnknown, QStringLiteral("unknown")}};
    return texts;
}

const QMap<CalibrationStatus, QString> &CalibrationStatusTexts()
{
    static const QMap<CalibrationStatus, QString> texts{
        {Calibrated, QStringLiteral("calibrated")},
        {NotCalibrated, QStringLiteral("not calibrated")},
        {CalibrationRunning, QStringLiteral("calibration running")}};
    return texts;
}

const QMap<CalibrationProcess, QString> &CalibrationProcessTexts()
{
    static const QMap<CalibrationProcess, QString> texts{
        {CalibrationStarting, QStringLiteral("starting")},
        {CalibrationReset, QStringLiteral("reset")},
        {CalibrationProcessRunning, QStringLiteral("running")},
        {CalibrationFailed, QStringLiteral("failed")},
        {CalibrationFinished, QStringLiteral("finished")}};
    return texts;
}

const QMap<AutorangeMode, QString> &AutorangeModeTexts()
{
    static const QMap<AutorangeMode, QString> texts{{AutorangeFull, QStringLiteral("full")},
                                                    {AutorangeSemi, QStringLiteral("semi")},
                                                    {AutorangeNone, QStringLiteral("none")}};
    return texts;
}

const QMap<OffsetCompensationMode, QString> &OffsetCompensationModeTexts()
{
    static const QMap<OffsetCompensationMode, QString> texts{
        {OffsetCompensationFull, QStringLiteral("full")},
        {OffsetCompensationNone, QStringLiteral("none")}};
    return texts;
}

const QMap<EvaluationResults, QString> &EvaluationResultTexts()
{
    static const QMap<EvaluationResults, QString> texts{
        {EvaluationUnknownResult, QStringLiteral("unknown result")},
        {EvaluationSuccess, QStringLiteral("success")},
        {EvaluationInvalidRawPeriod, QStringLiteral("invalid raw period")},
        {EvaluationPreprocessingFailed, QStringLiteral("preprocessing failed")}};
    return texts;
}

const QMap<FilterType, quint8> &FilterRegisterValues()
{
    static const QMap<FilterType, quint8> values{{FilterTypeOne, 1}, {FilterTypeTwo, 2}};
    return values;
}

} // namespace

QString ConvertGatingStatusToString(GatingStatus status)
{
    return GatingStatusTexts().value(status, QStringLiteral("unknown gating status"));
}

GatingStatus ConvertStringToGatingStatus(const QString &text)
{
    return GatingStatusTexts().key(text, GatingUnknown);
}

QString ConvertCalibrationStatusToString(const CalibrationStatus &status)
{
    return CalibrationStatusTexts().value(status, QStringLiteral("unknown calibration status"));
}

CalibrationStatus ConvertStringToCalibrationStatus(const QString &text)
{
    return CalibrationStatusTexts().key(text, CalibrationStatus(0));
}

QString ConvertCalibrationProcessToString(const CalibrationProcess &process)
{
    return CalibrationProcessTexts().value(process, QStringLiteral("unknown calibration process"));
}

CalibrationProcess ConvertStringToCalibrationProcess(const QString &text)
{
    return CalibrationProcessTexts().key(text, CalibrationProcess(0));
}

QString ConvertAutorangeModeToString(const AutorangeMode &mode)
{
    return AutorangeModeTexts().value(mode, QStringLiteral("unknown"));
}

AutorangeMode ConvertStringToAutorangeMode(const QString &text, const AutorangeMode &defaultMode)
{
    return AutorangeModeTexts().key(text, defaultMode);
}

QString ConvertOffsetCompensationModeToString(const OffsetCompensationMode &mode)
{
    return OffsetCompensationModeTexts().value(mode, QStringLiteral("unknown"));
}

OffsetCompensationMode
ConvertStringToOffsetCompensationMode(const QString &text,
                                      const OffsetCompensationMode &defaultMode)
{
    return OffsetCompensationModeTexts().key(text, defaultMode);
}

QString ConvertEvaluationResultToString(const EvaluationResults &result)
{
    return EvaluationResultTexts().value(
        result, QStringLiteral("unknown result with id: %1").arg(int(result)));
}

quint8 ConvertFilterTypeToRegisterValue(const FilterType &type)
{
    return FilterRegisterValues().value(type, 0);
}

FilterType ConvertRegisterValueToFilterType(const quint8 &value, const FilterType &defaultType)
{
    return FilterRegisterValues().key(value, defaultType);
}

} // namespace CommonDRELM
