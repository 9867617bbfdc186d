// The DAC enumerations: values, ids, keys and display texts in both directions.
#include <CommonDRELM/DAC/DacEnumerations.h>

#include <gtest/gtest.h>

#include <limits>

namespace TrastorTests {
namespace {

namespace DacEnums = CommonDRELM::DAC;
namespace DacEnumUtils = CommonDRELM::DAC::utils;

enum DacEnumerationKind { TopologyKind, DeviceModeKind, ExecutionModeKind, ProcedureTypeKind };

struct DacEnumerationRowCase
{
    DacEnumerationKind kind;
    int value;
    qulonglong id;
    QString key;
    QString text;
    QString shortText;
    // Whether the key converts back to this row; a key that rows share gives the first.
    bool keyNamesThisRow;
};

// Each conversion of the row's enumeration, from the value, the id and the key.
void ExpectDacEnumerationRow(const DacEnumerationRowCase &row)
{
    DacEnums::DacEnumerationValueInfo info;
    switch (row.kind) {
    case TopologyKind: {
        const auto value = DacEnums::DacCableTopology(row.value);
        EXPECT_EQ(DacEnumUtils::ConvertDacCableTopologyToString(value), row.key);
        EXPECT_EQ(DacEnumUtils::ConvertDacCableTopologyToModeId(value), row.id);
        EXPECT_EQ(DacEnumUtils::ConvertDacCableTopologyIdToString(row.id), row.key);
        EXPECT_EQ(DacEnumUtils::ConvertModeIdToDacCableTopology(row.id), value);
        EXPECT_EQ(DacEnumUtils::ConvertStringToDacCableTopology(row.key) == value,
                  row.keyNamesThisRow);
        EXPECT_EQ(DacEnumUtils::ConvertStringToDacCableTopologyId(row.key) == row.id,
                  row.keyNamesThisRow);
        ASSERT_TRUE(DacEnumUtils::ConvertStringToDacCableTopologyInfo(row.key, info));
        break;
    }
    case DeviceModeKind: {
        const auto value = DacEnums::DacDeviceMode(row.value);
        EXPECT_EQ(DacEnumUtils::ConvertDacDeviceModeToString(value), row.key);
        EXPECT_EQ(DacEnumUtils::ConvertDacDeviceModeToModeId(value), row.id);
        EXPECT_EQ(DacEnumUtils::ConvertDacDeviceModeIdToString(quint8(row.id)), row.key);
        EXPECT_EQ(DacEnumUtils::ConvertModeIdToDacDeviceMode(quint8(row.id)), value);
        EXPECT_EQ(DacEnumUtils::ConvertStringToDacDeviceMode(row.key), value);
        EXPECT_EQ(DacEnumUtils::ConvertStringToDacDeviceModeId(row.key), row.id);
        ASSERT_TRUE(DacEnumUtils::ConvertStringToDacDeviceModeInfo(row.key, info,
                                                                   DacEnums::ShortDacString));
        ASSERT_TRUE(info.translator);
        EXPECT_EQ(info.translator(), row.shortText);
        ASSERT_TRUE(
            DacEnumUtils::ConvertStringToDacDeviceModeInfo(row.key, info, DacEnums::LongDacString));
        break;
    }
    case ExecutionModeKind: {
        const auto value = DacEnums::DacExecutionMode(row.value);
        EXPECT_EQ(DacEnumUtils::ConvertDacExecutionModeToString(value), row.key);
        EXPECT_EQ(DacEnumUtils::ConvertStringToDacExecutionMode(row.key), value);
        EXPECT_EQ(DacEnumUtils::ConvertDacExecutionModeToTranslationString(value), row.text);
        EXPECT_EQ(DacEnumUtils::ConvertStringToTranslationString(row.key), row.text);
        return;
    }
    case ProcedureTypeKind: {
        const auto value = DacEnums::DacProcedureType(row.value);
        EXPECT_EQ(DacEnumUtils::ConvertDacProcedureTypeToString(value), row.key);
        EXPECT_EQ(DacEnumUtils::ConvertDacProcedureTypeToProcedureTypeId(value), row.id);
        EXPECT_EQ(DacEnumUtils::ConvertDacProcedureTypeIdToString(quint8(row.id)), row.key);
        EXPECT_EQ(DacEnumUtils::ConvertProcedureTypeIdToDacProcedureType(quint8(row.id)), value);
        EXPECT_EQ(DacEnumUtils::ConvertStringToDacProcedureType(row.key), value);
        EXPECT_EQ(DacEnumUtils::ConvertStringToDacProcedureTypeId(row.key), row.id);
        ASSERT_TRUE(DacEnumUtils::ConvertStringToDacProcedureTypeInfo(row.key, info));
        break;
    }
    }
    EXPECT_EQ(info.name, row.key);
    EXPECT_TRUE(info.icon.isNull());
    ASSERT_TRUE(info.translator);
    EXPECT_EQ(info.translator(), row.text);
}

TEST(DacEnumerationConversions, EveryRowConvertsBetweenValueIdKeyAndText)
{
    const DacEnumerationRowCase rows[] = {
        {TopologyKind, 1, 0, "one_phase_single_core", "Single-phase single-core", "", true},
        {TopologyKind, 2, 1, "one_phase_single_core", "Single-phase single-core", "", false},
        {TopologyKind, 3, 2, "three_phase_single_core", "Three-phase single-core", "", true},
        {TopologyKind, 4, 3, "three_core", "Three-core", "", true},
        {DeviceModeKind, 1, 0, "dac_mode", "DAC measurement", "DAC", true},
        {DeviceModeKind, 3, 1, "vlf_mode", "Very low frequency mode", "VLF", true},
        {DeviceModeKind, 4, 2, "leakage_current_mode", "Leakage current mode", "LC", true},
        {DeviceModeKind, 5, 3, "two_side_mode", "Double side measurement", "DS", true},
        {DeviceModeKind, 2, 4, "dac_extC_mode", "DAC measurement (ext. C mode)", "DAC", true},
        {ExecutionModeKind, 1, 0, "idle_mode", "Idle", "", true},
        {ExecutionModeKind, 2, 0, "manual_mode", "Manual", "", true},
        {ExecutionModeKind, 3, 0, "tdr_calibration", "TDR Calibration", "", true},
        {ExecutionModeKind, 4, 0, "pd_calibration", "PD Calibration", "", true},
        {ExecutionModeKind, 5, 0, "vlf_mode", "Very low frequency", "", true},
        {ExecutionModeKind, 6, 0, "single_side_dac_mode", "DAC", "", true},
        {ExecutionModeKind, 7, 0, "leakage_current_mode", "Leakage current", "", true},
        {ExecutionModeKind, 8, 0, "double_side_dac_mode", "DAC double side", "", true},
        {ProcedureTypeKind, 1, 0, "absolute", "Absolute Voltage Level", "", true},
        {ProcedureTypeKind, 2, 1, "relative", "Relative Voltage Level", "", true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.key.toStdString() + " value " + std::to_string(row.value));
        ExpectDacEnumerationRow(row);
    }
}

TEST(DacEnumerationConversions, UnknownValuesIdsAndKeysGiveTheNotFoundResults)
{
    const auto allBits = std::numeric_limits<qulonglong>::max();
    // Keys compare exactly: letter case and surrounding space matter.
    for (const char *key : {"", "Dac_mode", "DAC_MODE", " dac_mode", "three_core ", "four_core"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(DacEnumUtils::ConvertStringToDacCableTopology(key), 0);
        EXPECT_EQ(DacEnumUtils::ConvertStringToDacCableTopologyId(key), allBits);
        EXPECT_EQ(DacEnumUtils::ConvertStringToDacDeviceMode(key), 0);
        EXPECT_EQ(DacEnumUtils::ConvertStringToDacDeviceModeId(key), 255);
        EXPECT_EQ(DacEnumUtils::ConvertStringToDacExecutionMode(key), 0);
        EXPECT_EQ(DacEnumUtils::ConvertStringToTranslationString(key), QString());
        EXPECT_EQ(DacEnumUtils::ConvertStringToDacProcedureType(key), 0);
        EXPECT_EQ(DacEnumUtils::ConvertStringToDacProcedureTypeId(key), 255);

        DacEnums::DacEnumerationValueInfo info{"kept", QIcon(), [] { return QString("kept"); }};
        EXPECT_FALSE(DacEnumUtils::ConvertStringToDacCableTopologyInfo(key, info));
        EXPECT_FALSE(
            DacEnumUtils::ConvertStringToDacDeviceModeInfo(key, info, DacEnums::LongDacString));
        EXPECT_FALSE(DacEnumUtils::ConvertStringToDacProcedureTypeInfo(key, info));
        EXPECT_EQ(info.name, "kept");
        EXPECT_EQ(info.translator(), "kept");
    }
    for (const int value : {0, 9, -1}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(DacEnumUtils::ConvertDacCableTopologyToString(DacEnums::DacCableTopology(value)),
                  QString());
        EXPECT_EQ(DacEnumUtils::ConvertDacCableTopologyToModeId(DacEnums::DacCableTopology(value)),
                  allBits);
        EXPECT_EQ(DacEnumUtils::ConvertDacDeviceModeToString(DacEnums::DacDeviceMode(value)),
                  QString());
        EXPECT_EQ(DacEnumUtils::ConvertDacDeviceModeToModeId(DacEnums::DacDeviceMode(value)), 255);
        EXPECT_EQ(DacEnumUtils::ConvertDacExecutionModeToString(DacEnums::DacExecutionMode(value)),
                  QString());
        EXPECT_EQ(DacEnumUtils::ConvertDacExecutionModeToTranslationString(
                      DacEnums::DacExecutionMode(value)),
                  QString());
        EXPECT_EQ(DacEnumUtils::ConvertDacProcedureTypeToString(DacEnums::DacProcedureType(value)),
                  QString());
        EXPECT_EQ(DacEnumUtils::ConvertDacProcedureTypeToProcedureTypeId(
                      DacEnums::DacProcedureType(value)),
                  255);
    }
    for (const quint8 id : {quint8(5), quint8(255)}) {
        EXPECT_EQ(DacEnumUtils::ConvertDacCableTopologyIdToString(id), QString());
        EXPECT_EQ(DacEnumUtils::ConvertModeIdToDacCableTopology(id), 0);
        EXPECT_EQ(DacEnumUtils::ConvertDacDeviceModeIdToString(id), QString());
        EXPECT_EQ(DacEnumUtils::ConvertModeIdToDacDeviceMode(id), 0);
        EXPECT_EQ(DacEnumUtils::ConvertDacProcedureTypeIdToString(id), QString());
        EXPECT_EQ(DacEnumUtils::ConvertProcedureTypeIdToDacProcedureType(id), 0);
    }
    EXPECT_EQ(DacEnumUtils::ConvertDacCableTopologyIdToString(allBits), QString());

    DacEnums::DacEnumerationValueInfo info;
    EXPECT_FALSE(DacEnumUtils::ConvertStringToDacDeviceModeInfo(
        "dac_extC_mode", info, DacEnums::DacStringRepresentation(2)));
    EXPECT_FALSE(info.translator);
}

TEST(DacEnumerationConversions, KeyListsHoldOneKeyPerRowInRowOrder)
{
    EXPECT_EQ(DacEnumUtils::GetDacCableTopologyStrings(),
              (QStringList{"one_phase_single_core", "one_phase_single_core",
                           "three_phase_single_core", "three_core"}));
    EXPECT_EQ(DacEnumUtils::GetDacDeviceModeStrings(),
              (QStringList{"dac_mode", "vlf_mode", "leakage_current_mode", "two_side_mode",
                           "dac_extC_mode"}));
    EXPECT_EQ(DacEnumUtils::GetDacProcedureTypeStrings(), (QStringList{"absolute", "relative"}));
    QList<DacEnums::DacExecutionMode> modes;
    for (int value = 1; value <= 8; ++value)
        modes.append(DacEnums::DacExecutionMode(value));
    EXPECT_EQ(DacEnumUtils::GetAvailableDacExecutionMode(), modes);
}

} // namespace
} // namespace TrastorTests
