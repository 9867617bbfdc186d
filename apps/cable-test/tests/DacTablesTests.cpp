// Layout entry identifiers of the module and the constant tables of the test set.
#include <DacUtils/DacLayoutEntryIdContainer.h>
#include <DacUtils/DacTables.h>

#include <gtest/gtest.h>

namespace PellwickDeviceTests {
namespace {

// The parts keep the case they were given in, and the rebuilt id has its entry part in upper case:
// "D1#MODE_x" yields the name "MODE_x" but rebuilds as "D1#MODE_X".
TEST(DacLayoutEntryId, ParsesIntoPartsAndRebuildsCanonically)
{
    // A trailing group counts as the number if it is made of digits, so "VLF_MODE_2" splits into
    // "VLF_MODE" and "2" while "MODE_x" stays whole. Separators before the prefix or doubled after
    // it are dropped, yet a later one stays in the name, as in "a#b".
    const struct
    {
        const char *text;
        const char *prefix;
        const char *entryName;
        const char *number;
        bool hasEntryPart;
        const char *rebuilt;
    } rows[] = {
        {"D1#IDLE_MODE", "D1", "IDLE_MODE", "", true, "D1#IDLE_MODE"},
        {"D1#single_side_dac_mode", "D1", "single_side_dac_mode", "", true,
         "D1#SINGLE_SIDE_DAC_MODE"},
        {"D1#VLF_MODE_2", "D1", "VLF_MODE", "2", true, "D1#VLF_MODE_2"},
        {"D1#7", "D1", "", "7", true, "D1#7"},
        {"D1", "D1", "", "", false, "D1"},
        {"#X", "X", "", "", false, "X"},
        {"D1#a#b", "D1", "a#b", "", true, "D1#A#B"},
        {"D1##MANUAL_MODE", "D1", "MANUAL_MODE", "", true, "D1#MANUAL_MODE"},
        {"D1#MODE_x", "D1", "MODE_x", "", true, "D1#MODE_X"},
        {"", "", "", "", false, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        const DacUtils::DacLayoutEntryIdContainer id{QString::fromUtf8(row.text)};
        EXPECT_EQ(id.getPrefix(), QString::fromUtf8(row.prefix));
        EXPECT_EQ(id.getEntryName(), QString::fromUtf8(row.entryName));
        EXPECT_EQ(id.getNumber(), QString::fromUtf8(row.number));
        EXPECT_EQ(id.hasEntryPart(), row.hasEntryPart);
        EXPECT_EQ(id.getLayoutEntryId(), QString::fromUtf8(row.rebuilt));
    }

    // A container parsed anew forgets what it held.
    DacUtils::DacLayoutEntryIdContainer reused{QVariant(QStringLiteral("D1#VLF_MODE_2"))};
    // "D2" has no entry part, so a name or number left over from the first id would show up here
    // as something like "D2#VLF_MODE_2".
    reused.setLayoutEntryId(QStringLiteral("D2"));
    EXPECT_EQ(reused.getLayoutEntryId(), QStringLiteral("D2"));
    EXPECT_FALSE(reused.hasEntryPart());
}

// An empty prefix empties the whole id even though the entry part can still be built: "idle_mode"
// and "1" give "IDLE_MODE_1" on its own, but no id.
TEST(DacLayoutEntryId, BuildersJoinPrefixNameAndNumber)
{
    const struct
    {
        const char *prefix;
        const char *entryName;
        const char *number;
        const char *entryPart;
        const char *id;
    } rows[] = {
        {"D1", "vlf_mode", "3", "VLF_MODE_3", "D1#VLF_MODE_3"},
        {"D1", "", "3", "3", "D1#3"},
        {"D1", "idle_mode", "", "IDLE_MODE", "D1#IDLE_MODE"},
        {"D1", "", "", "", "D1"},
        {"", "idle_mode", "1", "IDLE_MODE_1", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(DacUtils::CreateDacLayoutEntryName(row.entryName, row.number),
                  QString::fromUtf8(row.entryPart));
        EXPECT_EQ(DacUtils::CreateDacLayoutEntryId(row.prefix, row.entryName, row.number),
                  QString::fromUtf8(row.id));
    }
}

TEST(DacTables, AttenuatorIndexOfLevelsAndOfUnknownLevels)
{
    // The last two rows, 5 dB and 23 dB, are not in the table and fall back to 0. That is also the
    // index of -66 dB, so a result of 0 does not tell an unknown level from the lowest one.
    const QList<QPair<int, int>> rows{{22, 15}, {0, 11}, {4, 12}, {-66, 0},
                                      {-6, 10}, {5, 0},  {23, 0}};
    for (const auto &row : rows)
        EXPECT_EQ(DacUtils::GetAttenuatorIndex(row.first), row.second) << row.first << " dB";
    EXPECT_EQ(DacUtils::AttenuatorLevels().size(), 16);
}

TEST(DacTables, DeviceModesOfferTheirExecutionModesInOrder)
{
    using namespace CommonDRELM::DAC;
    const auto &table = DacUtils::ExecutionModesByDeviceMode();
    // QList compares element by element, so a changed order fails here just like a missing mode.
    EXPECT_EQ(table.value(DacMeasurementMode),
              (QList<DacExecutionMode>{ManualExecution, PdCalibrationExecution,
                                       TdrCalibrationExecution, SingleSideDacExecution}));
    EXPECT_EQ(table.value(TwoSideMeasurementMode),
              (QList<DacExecutionMode>{ManualExecution, DoubleSideDacExecution}));
    EXPECT_EQ(table.size(), 5);
    // Idle is a state that no device mode offers for selection.
    for (const auto &modes : table)
        EXPECT_FALSE(modes.contains(IdleExecution));

    QStringList values;
    for (const auto &type : DacUtils::MeasureTypes())
        values << type.second.toString();
    EXPECT_EQ(values, (QStringList{"manual_trigger", "calibration", "measurement", "stop"}));
}

} // namespace
} // namespace PellwickDeviceTests
