#pragma once

#include <CommonDRELM/DAC/DacEnumerations.h>

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>

// Constant tables of the DAC test set that several parts of the module share.
namespace DacUtils {

// The execution modes each device mode offers, in offering order. Idle is in no list: every
// device offers it.
const QMap<CommonDRELM::DAC::DacDeviceMode, QList<CommonDRELM::DAC::DacExecutionMode>> &
ExecutionModesByDeviceMode();

// The measurement types of a start or stop: (translated display text, value). The values are
// the type names of the device's start_stop_measurement message.
QList<QPair<QString, QVariant>> MeasureTypes();

// The attenuation levels of the test set in dB, by attenuator index.
const QList<int> &AttenuatorLevels();
// The index of the level; 0 for a level that is not in the table.
int GetAttenuatorIndex(const int &attenuation);

} // namespace DacUtils
