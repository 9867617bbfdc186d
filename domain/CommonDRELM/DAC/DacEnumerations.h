#pragma once

#include <CommonDRELM/Export.h>

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace CommonDRELM::DAC {

// The topology of a cable. Cable entries store its mode id; 0 is "not found".
enum DacCableTopology : int {
    OnePhaseSingleCore = 1,
    OnePhaseSingleCoreAlternative = 2,
    ThreePhaseSingleCore = 3,
    ThreeCore = 4
};

// The measure mode of a test set; the device protocol carries its id byte. 0 is "not found".
enum DacDeviceMode : int {
    DacMeasurementMode = 1,
    DacExtCMeasurementMode = 2,
    VlfMeasurementMode = 3,
    LeakageCurrentMeasurementMode = 4,
    TwoSideMeasurementMode = 5
};

// The mode in which a test set is driven; 0 is "not found".
enum DacExecutionMode : int {
    IdleExecution = 1,
    ManualExecution = 2,
    TdrCalibrationExecution = 3,
    PdCalibrationExecution = 4,
    VlfExecution = 5,
    SingleSideDacExecution = 6,
    LeakageCurrentExecution = 7,
    DoubleSideDacExecution = 8
};

// The kind of a procedure's voltage levels; 0 is "not found".
enum DacProcedureType : int { AbsoluteVoltageLevel = 1, RelativeVoltageLevel = 2 };

// Which display texts of device modes: the long or the short ones.
enum DacStringRepresentation : int { LongDacString = 0, ShortDacString = 1 };

// One value of a DAC enumeration for display: its key, icon and translated caption.
struct DacEnumerationValueInfo
{
    QString name;
    QIcon icon;
    std::function<QString()> translator;
};

namespace utils {

// Conversions between values, ids, keys and display texts. Each walks its table from the first
// row and takes the first match, so a key that two rows share gives the earlier row. Keys
// compare exactly. Not found: an empty text, value 0, or an id with all bits set. The Info
// functions assign the key's display information and return true; for an unknown key they
// return false and leave info unchanged. The key lists hold one key per row in row order.
TRASTOR_EXPORT QString ConvertDacCableTopologyToString(const DacCableTopology &topology);
TRASTOR_EXPORT QString ConvertDacCableTopologyIdToString(const unsigned long long &modeId);
TRASTOR_EXPORT unsigned long long ConvertDacCableTopologyToModeId(const DacCableTopology &topology);
TRASTOR_EXPORT DacCableTopology ConvertModeIdToDacCableTopology(const unsigned long long &modeId);
TRASTOR_EXPORT DacCableTopology ConvertStringToDacCableTopology(const QString &key);
TRASTOR_EXPORT unsigned long long ConvertStringToDacCableTopologyId(const QString &key);
TRASTOR_EXPORT bool ConvertStringToDacCableTopologyInfo(const QString &key,
                                                        DacEnumerationValueInfo &info);
TRASTOR_EXPORT QStringList GetDacCableTopologyStrings();

TRASTOR_EXPORT QString ConvertDacDeviceModeToString(const DacDeviceMode &mode);
TRASTOR_EXPORT QString ConvertDacDeviceModeIdToString(const quint8 &modeId);
TRASTOR_EXPORT quint8 ConvertDacDeviceModeToModeId(const DacDeviceMode &mode);
TRASTOR_EXPORT DacDeviceMode ConvertModeIdToDacDeviceMode(const quint8 &modeId);
TRASTOR_EXPORT DacDeviceMode ConvertStringToDacDeviceMode(const QString &key);
TRASTOR_EXPORT quint8 ConvertStringToDacDeviceModeId(const QString &key);
// Any representation but the long and the short one gives false.
TRASTOR_EXPORT bool ConvertStringToDacDeviceModeInfo(const QString &key,
                                                     DacEnumerationValueInfo &info,
                                                     const DacStringRepresentation &representation);
TRASTOR_EXPORT QStringList GetDacDeviceModeStrings();

TRASTOR_EXPORT QString ConvertDacExecutionModeToString(const DacExecutionMode &mode);
// The translated display text; the key for a row without a translator.
TRASTOR_EXPORT QString ConvertDacExecutionModeToTranslationString(const DacExecutionMode &mode);
TRASTOR_EXPORT DacExecutionMode ConvertStringToDacExecutionMode(const QString &key);
// The display text of an execution mode's key.
TRASTOR_EXPORT QString ConvertStringToTranslationString(const QString &key);
// All execution modes in ascending order.
TRASTOR_EXPORT QList<DacExecutionMode> GetAvailableDacExecutionMode();

TRASTOR_EXPORT QString ConvertDacProcedureTypeToString(const DacProcedureType &type);
TRASTOR_EXPORT QString ConvertDacProcedureTypeIdToString(const quint8 &typeId);
TRASTOR_EXPORT quint8 ConvertDacProcedureTypeToProcedureTypeId(const DacProcedureType &type);
TRASTOR_EXPORT DacProcedureType ConvertProcedureTypeIdToDacProcedureType(const quint8 &typeId);
TRASTOR_EXPORT DacProcedureType ConvertStringToDacProcedureType(const QString &key);
TRASTOR_EXPORT quint8 ConvertStringToDacProcedureTypeId(const QString &key);
TRASTOR_EXPORT bool ConvertStringToDacProcedureTypeInfo(const QString &key,
                                                        DacEnumerationValueInfo &info);
TRASTOR_EXPORT QStringList GetDacProcedureTypeStrings();

} // namespace utils
} // namespace CommonDRELM::DAC
