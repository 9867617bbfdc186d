#include "DacUtils/DacTables.h"

#include <QCoreApplication>

namespace DacUtils {

const QMap<CommonDRELM::DAC::DacDeviceMode, QList<CommonDRELM::DAC::DacExecutionMode>> &
ExecutionModesByDeviceMode()
{
    using namespace CommonDRELM::DAC;
    static const QMap<DacDeviceMode, QList<DacExecutionMode>> table{
        {DacMeasurementMode,
         {ManualExecution, PdCalibrationExecution, TdrCalibrationExecution,
          SingleSideDacExecution}},
        {DacExtCMeasurementMode, {ManualExecution, TdrCalibrationExecution}},
        {VlfMeasurementMode, {ManualExecution, VlfExecution}},
        {LeakageCurrentMeasurementMode, {ManualExecution, LeakageCurrentExecution}},
        {TwoSideMeasurementMode, {ManualExecution, DoubleSideDacExecution}}};
    return table;
}

QList<QPair<QString, QVariant>> MeasureTypes()
{
    static const QList<QPair<const char *, QString>> types{
        {QT_TRANSLATE_NOOP("QObject", "Manual Trigger"), QStringLiteral("manual_trigger")},
        {QT_TRANSLATE_NOOP("QObject", "Calibration"), QStringLiteral("calibration")},
        {QT_TRANSLATE_NOOP("QObject", "Measure"), QStringLiteral("measurement")},
        {QT_TRANSLATE_NOOP("QObject", "Stop"), QStringLiteral("stop")}};
    QList<QPair<QString, QVariant>> result;
    for (const auto &type : types)
        result.append({QCoreApplication::translate("QObject", type.first), type.second});
    return result;
}

const QList<int> &AttenuatorLevels()
{
    static const QList<int> levels{-66, -60, -54, -48, -42, -36, -30, -24,
                                   -18, -12, -6,  0,   4,   10,  16,  22};
    return levels;
}

int GetAttenuatorIndex(const int &attenuation)
{
    return qMax(0, AttenuatorLevels().indexOf(attenuation));
}

} // namespace DacUtils
