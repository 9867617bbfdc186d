#pragma once

#include <CommonDRELM/Export.h>

#include <QIcon>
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

// The kind of a procedure's voltage levels; 0 is "not found".
enum DacProcedureType : int { AbsoluteVoltageLevel = 1, RelativeVoltageLevel = 2 };

// One value of a DAC enumeration for display: its key, icon and translated caption.
struct DacEnumerationValueInfo
{
    QString name;
    QIcon icon;
    std::function<QString()> translator;
};

namespace utils {

// Conversions between values, ids and keys. Each walks its table from the first row and takes
// the first match, so a key that two rows share gives the earlier row. Keys compare exactly;
// empty text or value 0 when not found.
TRASTOR_EXPORT QString ConvertDacCableTopologyIdToString(const unsigned long long &modeId);
TRASTOR_EXPORT DacCableTopology ConvertModeIdToDacCableTopology(const unsigned long long &modeId);
// All bits set when not found.
TRASTOR_EXPORT unsigned long long ConvertStringToDacCableTopologyId(const QString &key);
// Assigns the key's display information; false, and info unchanged, for an unknown key.
TRASTOR_EXPORT bool ConvertStringToDacCableTopologyInfo(const QString &key,
                                                        DacEnumerationValueInfo &info);
// The keys of all rows in row order, the shared key twice.
TRASTOR_EXPORT QStringList GetDacCableTopologyStrings();

TRASTOR_EXPORT DacProcedureType ConvertStringToDacProcedureType(const QString &key);
TRASTOR_EXPORT bool ConvertStringToDacProcedureTypeInfo(const QString &key,
                                                        DacEnumerationValueInfo &info);
// "absolute", "relative".
TRASTOR_EXPORT QStringList GetDacProcedureTypeStrings();

// The device modes of a DAC test set by the id its protocol uses: 0 "dac_mode", 1 "vlf_mode",
// 2 "leakage_current_mode", 3 "two_side_mode", 4 "dac_extC_mode". Empty text / 255 when not found.
TRASTOR_EXPORT QString ConvertDacDeviceModeIdToString(const quint8 &modeId);
TRASTOR_EXPORT quint8 ConvertStringToDacDeviceModeId(const QString &name);

} // namespace utils
} // namespace CommonDRELM::DAC
