/*
 * Translates the DAC enumerations between enum value, numeric id, text key and display text. For
 * each enumeration one static table holds the rows that tie these forms together, and the public
 * functions are thin lookups that name the field to search and the field to return. Display texts
 * sit in separate tables that are joined to the rows by key, except for execution modes, which
 * carry their translator in the row. Lookups take the first match, so row order matters wherever a
 * key occurs twice. A miss is reported by a fallback value or false, not by an exception.
 */
#include "CommonDRELM/DAC/DacEnumerations.h"

#include <QObject>
#include <QVector>

#include <iterator>
#include <limits>

namespace CommonDRELM::DAC::utils {
namespace {

// The id type is a parameter because topologies use unsigned long long ids, while device modes and
// procedure types use one byte.
template<typename Value, typename Id> struct DacEnumerationRow
{
    Value value;
    Id id;
    QString key;
};

using TopologyRow = DacEnumerationRow<DacCableTopology, unsigned long long>;
using DeviceModeRow = DacEnumerationRow<DacDeviceMode, quint8>;
using ProcedureTypeRow = DacEnumerationRow<DacProcedureType, quint8>;

// Execution modes have no numeric id here. The row holds a translator instead of a finished text,
// because the table is built once and a stored text would keep the language of that moment.
struct ExecutionModeRow
{
    DacExecutionMode value;
    QString key;
    std::function<QString()> translator;
};

// Two enumerators share the key "one_phase_single_core". A search by key returns the first of
// them, so their order matters: id 1 gives that key, and the key gives back id 0.
const QVector<TopologyRow> &TopologyRows()
{
    static const QVector<TopologyRow> rows{
        {OnePhaseSingleCore, 0, QStringLiteral("one_phase_single_core")},
        {OnePhaseSingleCoreAlternative, 1, QStringLiteral("one_phase_single_core")},
        {ThreePhaseSingleCore, 2, QStringLiteral("three_phase_single_core")},
        {ThreeCore, 3, QStringLiteral("three_core")}};
    return rows;
}

const QVector<DeviceModeRow> &DeviceModeRows()
{
    static const QVector<DeviceModeRow> rows{
        {DacMeasurementMode, 0, QStringLiteral("dac_mode")},
        {VlfMeasurementMode, 1, QStringLiteral("vlf_mode")},
        {LeakageCurrentMeasurementMode, 2, QStringLiteral("leakage_current_mode")},
        {TwoSideMeasurementMode, 3, QStringLiteral("two_side_mode")},
        {DacExtCMeasurementMode, 4, QStringLiteral("dac_extC_mode")}};
    return rows;
}

// Only "vlf_mode" and "leakage_current_mode" are keys of both this table and the device modes, so
// a key has to be converted with the functions of its own enumeration.
const QVector<ExecutionModeRow> &ExecutionModeRows()
{
    static const QVector<ExecutionModeRow> rows{
        {IdleExecution, QStringLiteral("idle_mode"), [] { return QObject::tr("Idle"); }},
        {ManualExecution, QStringLiteral("manual_mode"), [] { return QObject::tr("Manual"); }},
        {TdrCalibrationExecution, QStringLiteral("tdr_calibration"),
         [] { return QObject::tr("TDR Calibration"); }},
        {PdCalibrationExecution, QStringLiteral("pd_calibration"),
         [] { return QObject::tr("PD Calibration"); }},
        {VlfExecution, QStringLiteral("vlf_mode"),
         [] { return QObject::tr("Very low frequency"); }},
        {SingleSideDacExecution, QStringLiteral("single_side_dac_mode"),
         [] { return QObject::tr("DAC"); }},
        {LeakageCurrentExecution, QStringLiteral("leakage_current_mode"),
         [] { return QObject::tr("Leakage current"); }},
        {DoubleSideDacExecution, QStringLiteral("double_side_dac_mode"),
         [] { return QObject::tr("DAC double side"); }}};
    return rows;
}

const QVector<ProcedureTypeRow> &ProcedureTypeRows()
{
    static const QVector<ProcedureTypeRow> rows{
        {AbsoluteVoltageLevel, 0, QStringLiteral("absolute")},
        {RelativeVoltageLevel, 1, QStringLiteral("relative")}};
    return rows;
}

// Translators run at call time, so the text follows the language.
const QVector<DacEnumerationValueInfo> &TopologyInfos()
{
    static const QVector<DacEnumerationValueInfo> infos{
        {QStringLiteral("one_phase_single_core"), QIcon(),
         [] { return QObject::tr("Single-phase single-core"); }},
        {QStringLiteral("three_phase_single_core"), QIcon(),
         [] { return QObject::tr("Three-phase single-core"); }},
        {QStringLiteral("three_core"), QIcon(), [] { return QObject::tr("Three-core"); }}};
    return infos;
}

// The order differs from the device mode rows, which has no effect because entries are found by
// key. Each key of those rows needs an entry here and in the short table, or its info lookup
// returns false.
const QVector<DacEnumerationValueInfo> &DeviceModeLongInfos()
{
    static const QVector<DacEnumerationValueInfo> infos{
        {QStringLiteral("dac_mode"), QIcon(), [] { return QObject::tr("DAC measurement"); }},
        {QStringLiteral("vlf_mode"), QIcon(),
         [] { return QObject::tr("Very low frequency mode"); }},
        {QStringLiteral("leakage_current_mode"), QIcon(),
         [] { return QObject::tr("Leakage current mode"); }},
        {QStringLiteral("dac_extC_mode"), QIcon(),
         [] { return QObject::tr("DAC measurement (ext. C mode)"); }},
        {QStringLiteral("two_side_mode"), QIcon(),
         [] { return QObject::tr("Double side measurement"); }}};
    return infos;
}

// The short texts are not unique: "dac_mode" and "dac_extC_mode" both show "DAC", so only the key
// identifies the mode.
const QVector<DacEnumerationValueInfo> &DeviceModeShortInfos()
{
    static const QVector<DacEnumerationValueInfo> infos{
        {QStringLiteral("dac_mode"), QIcon(), [] { return QObject::tr("DAC"); }},
        {QStringLiteral("vlf_mode"), QIcon(), [] { return QObject::tr("VLF"); }},
        {QStringLiteral("leakage_current_mode"), QIcon(), [] { return QObject::tr("LC"); }},
        {QStringLiteral("dac_extC_mode"), QIcon(), [] { return QObject::tr("DAC"); }},
        {QStringLiteral("two_side_mode"), QIcon(), [] { return QObject::tr("DS"); }}};
    return infos;
}

const QVector<DacEnumerationValueInfo> &ProcedureTypeInfos()
{
    static const QVector<DacEnumerationValueInfo> infos{
        {QStringLiteral("relative"), QIcon(), [] { return QObject::tr("Relative Voltage Level"); }},
        {QStringLiteral("absolute"), QIcon(),
         [] { return QObject::tr("Absolute Voltage Level"); }}};
    return infos;
}

// The first row whose field equals the needle.
template<typename Row, typename Field, typename Needle>
const Row *FindDacEnumerationRow(const QVector<Row> &rows, Field Row::*field, const Needle &needle)
{
    // The result points into the given vector, so the vector must outlive its use. The static
    // tables do; a temporary vector would leave the pointer dangling. Text keys are compared
    // case-sensitively, so "Three_Core" finds nothing.
    for (const Row &row : rows)
        if (row.*field == needle)
            return &row;
    return nullptr;
}

// The field of the first row whose searched field equals the needle, else notFound.
template<typename Row, typename Searched, typename Needle, typename Field>
Field ConvertDacEnumeration(const QVector<Row> &rows, Searched Row::*searched, const Needle &needle,
                            Field Row::*field, const Field &notFound)
{
    // Field is deduced from both the member pointer and the fallback, so the two types must agree
    // exactly: a plain 255 is an int and would not compile against a quint8 id.
    const Row *row = FindDacEnumerationRow(rows, searched, needle);
    return row ? row->*field : notFound;
}

// Searches by the name field, which holds the key. On a miss, info keeps what the caller had in
// it.
bool FindDacEnumerationInfo(const QVector<DacEnumerationValueInfo> &infos, const QString &key,
                            DacEnumerationValueInfo &info)
{
    const auto *found = FindDacEnumerationRow(infos, &DacEnumerationValueInfo::name, key);
    if (!found)
        return false;
    info = *found;
    return true;
}

// Keys come in row order with repeats kept, so the topology list has four entries, the first two
// of them equal.
template<typename Row> QStringList DacEnumerationKeys(const QVector<Row> &rows)
{
    QStringList keys;
    for (const Row &row : rows)
        keys.append(row.key);
    return keys;
}

// Both markers are the largest value of their id type and lie outside the ids in the tables, which
// end at 3 for topologies and at 4 for device modes.
constexpr unsigned long long TopologyIdNotFound = std::numeric_limits<unsigned long long>::max();
constexpr quint8 ByteIdNotFound = 255;

} // namespace

QString ConvertDacCableTopologyToString(const DacCableTopology &topology)
{
    return ConvertDacEnumeration(TopologyRows(), &TopologyRow::value, topology, &TopologyRow::key,
                                 QString());
}

QString ConvertDacCableTopologyIdToString(const unsigned long long &modeId)
{
    return ConvertDacEnumeration(TopologyRows(), &TopologyRow::id, modeId, &TopologyRow::key,
                                 QString());
}

// Each enumerator has its own row, so the alternative single-core topology keeps its id 1 here,
// unlike on the way through the key.
unsigned long long ConvertDacCableTopologyToModeId(const DacCableTopology &topology)
{
    return ConvertDacEnumeration(TopologyRows(), &TopologyRow::value, topology, &TopologyRow::id,
                                 TopologyIdNotFound);
}

// An id without a row, such as 4, gives the enum value 0. A caller that must tell a miss apart has
// to test the id itself, for instance with the string conversion, which returns an empty text for
// it.
DacCableTopology ConvertModeIdToDacCableTopology(const unsigned long long &modeId)
{
    return ConvertDacEnumeration(TopologyRows(), &TopologyRow::id, modeId, &TopologyRow::value,
                                 DacCableTopology(0));
}

DacCableTopology ConvertStringToDacCableTopology(const QString &key)
{
    return ConvertDacEnumeration(TopologyRows(), &TopologyRow::key, key, &TopologyRow::value,
                                 DacCableTopology(0));
}

unsigned long long ConvertStringToDacCableTopologyId(const QString &key)
{
    return ConvertDacEnumeration(TopologyRows(), &TopologyRow::key, key, &TopologyRow::id,
                                 TopologyIdNotFound);
}

bool ConvertStringToDacCableTopologyInfo(const QString &key, DacEnumerationValueInfo &info)
{
    return FindDacEnumerationInfo(TopologyInfos(), key, info);
}

QStringList GetDacCableTopologyStrings()
{
    return DacEnumerationKeys(TopologyRows());
}

QString ConvertDacDeviceModeToString(const DacDeviceMode &mode)
{
    return ConvertDacEnumeration(DeviceModeRows(), &DeviceModeRow::value, mode, &DeviceModeRow::key,
                                 QString());
}

QString ConvertDacDeviceModeIdToString(const quint8 &modeId)
{
    return ConvertDacEnumeration(DeviceModeRows(), &DeviceModeRow::id, modeId, &DeviceModeRow::key,
                                 QString());
}

quint8 ConvertDacDeviceModeToModeId(const DacDeviceMode &mode)
{
    return ConvertDacEnumeration(DeviceModeRows(), &DeviceModeRow::value, mode, &DeviceModeRow::id,
                                 ByteIdNotFound);
}

DacDeviceMode ConvertModeIdToDacDeviceMode(const quint8 &modeId)
{
    return ConvertDacEnumeration(DeviceModeRows(), &DeviceModeRow::id, modeId,
                                 &DeviceModeRow::value, DacDeviceMode(0));
}

DacDeviceMode ConvertStringToDacDeviceMode(const QString &key)
{
    return ConvertDacEnumeration(DeviceModeRows(), &DeviceModeRow::key, key, &DeviceModeRow::value,
                                 DacDeviceMode(0));
}

// "dac_extC_mode" gives 4. An unknown key gives 255, which has no row either and so converts back
// to an empty text.
quint8 ConvertStringToDacDeviceModeId(const QString &key)
{
    return ConvertDacEnumeration(DeviceModeRows(), &DeviceModeRow::key, key, &DeviceModeRow::id,
                                 ByteIdNotFound);
}

bool ConvertStringToDacDeviceModeInfo(const QString &key, DacEnumerationValueInfo &info,
                                      const DacStringRepresentation &representation)
{
    switch (representation) {
    case LongDacString:
        return FindDacEnumerationInfo(DeviceModeLongInfos(), key, info);
    case ShortDacString:
        return FindDacEnumerationInfo(DeviceModeShortInfos(), key, info);
    }
    // Reached only when representation holds a value other than the two cases; info is then
    // untouched.
    return false;
}

QStringList GetDacDeviceModeStrings()
{
    return DacEnumerationKeys(DeviceModeRows());
}

QString ConvertDacExecutionModeToString(const DacExecutionMode &mode)
{
    return ConvertDacEnumeration(ExecutionModeRows(), &ExecutionModeRow::value, mode,
                                 &ExecutionModeRow::key, QString());
}

QString ConvertDacExecutionModeToTranslationString(const DacExecutionMode &mode)
{
    const auto *row = FindDacEnumerationRow(ExecutionModeRows(), &ExecutionModeRow::value, mode);
    if (!row)
        return QString();
    // Calling an empty std::function throws, so a row without a translator falls back to its key.
    return row->translator ? row->translator() : row->key;
}

DacExecutionMode ConvertStringToDacExecutionMode(const QString &key)
{
    return ConvertDacEnumeration(ExecutionModeRows(), &ExecutionModeRow::key, key,
                                 &ExecutionModeRow::value, DacExecutionMode(0));
}

// Goes from key to enumerator to text: "pd_calibration" finds PdCalibrationExecution, whose
// translator gives "PD Calibration" before translation. The key must be one of the execution
// modes, since an unmatched key continues as the enum value 0.
QString ConvertStringToTranslationString(const QString &key)
{
    return ConvertDacExecutionModeToTranslationString(ConvertStringToDacExecutionMode(key));
}

// Follows the table order, so a row added to the table appears here without further change.
QList<DacExecutionMode> GetAvailableDacExecutionMode()
{
    QList<DacExecutionMode> modes;
    for (const ExecutionModeRow &row : ExecutionModeRows())
        modes.append(row.value);
    return modes;
}

QString ConvertDacProcedureTypeToString(const DacProcedureType &type)
{
    return ConvertDacEnumeration(ProcedureTypeRows(), &ProcedureTypeRow::value, type,
                                 &ProcedureTypeRow::key, QString());
}

QString ConvertDacProcedureTypeIdToString(const quint8 &typeId)
{
    return ConvertDacEnumeration(ProcedureTypeRows(), &ProcedureTypeRow::id, typeId,
                                 &ProcedureTypeRow::key, QString());
}

quint8 ConvertDacProcedureTypeToProcedureTypeId(const DacProcedureType &type)
{
    return ConvertDacEnumeration(ProcedureTypeRows(), &ProcedureTypeRow::value, type,
                                 &ProcedureTypeRow::id, ByteIdNotFound);
}

DacProcedureType ConvertProcedureTypeIdToDacProcedureType(const quint8 &typeId)
{
    return ConvertDacEnumeration(ProcedureTypeRows(), &ProcedureTypeRow::id, typeId,
                                 &ProcedureTypeRow::value, DacProcedureType(0));
}

DacProcedureType ConvertStringToDacProcedureType(const QString &key)
{
    return ConvertDacEnumeration(ProcedureTypeRows(), &ProcedureTypeRow::key, key,
                                 &ProcedureTypeRow::value, DacProcedureType(0));
}

// "absolute" gives 0 and "relative" gives 1; any other text gives 255.
quint8 ConvertStringToDacProcedureTypeId(const QString &key)
{
    return ConvertDacEnumeration(ProcedureTypeRows(), &ProcedureTypeRow::key, key,
                                 &ProcedureTypeRow::id, ByteIdNotFound);
}

// The texts come from the info table, which lists relative first. A position in that table is not
// the id, which is 1 for relative.
bool ConvertStringToDacProcedureTypeInfo(const QString &key, DacEnumerationValueInfo &info)
{
    return FindDacEnumerationInfo(ProcedureTypeInfos(), key, info);
}

QStringList GetDacProcedureTypeStrings()
{
    return DacEnumerationKeys(ProcedureTypeRows());
}

} // namespace CommonDRELM::DAC::utils
