// The entries made of a legacy measurement folder's values: the synthetic folder end to end and
// the conversion steps' edge cases as tables.
#include "LegacyImportTestSupport.h"

#include <Analysis/Import/LegacyEntryBuilders.h>

#include <CommonDRELM/Entries/Cable/CableCoreV1.h>
#include <CommonDRELM/Entries/Cable/CableJointV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Test/MetaInformationV1.h>

#include <Testing/LogCapture.h>

#include <QDateTime>

#include <cmath>

namespace LegacyImportTests {
namespace {

using namespace Analysis::Import;
using CommonDRELM::Entries::Cable::CableCoreV1;
using CommonDRELM::Entries::Cable::CableJointV1;
using CommonDRELM::Entries::Cable::CableV1;
using CommonDRELM::Entries::Test::MetaInformationV1;

// A property that holds no such list gives an empty one, so the tests check the size before they
// index into it.
QList<CableCoreV1> Cores(const CableV1 &cable)
{
    return cable.get(QStringLiteral("Cores")).value<QList<CableCoreV1>>();
}

// As with Cores, an empty list can mean no joints or no list at all.
QList<CableJointV1> Joints(const CableCoreV1 &core)
{
    return core.get(QStringLiteral("Joints")).value<QList<CableJointV1>>();
}

// The general section of the synthetic folder with one value replaced.
LegacySection General(const QString &key = QString(), const QVariant &value = QVariant())
{
    LegacySection gi{
        {"CableNumber", "K1"},     {"InstallationYear", "1998"},        {"CableLength[m]", "400"},
        {"U0_RMS[kV]", "12"},      {"CableConfiguration", "ThreeCore"}, {"Comments", "Routine"},
        {"Location", "Nordfeld"},  {"SubstationNearEnd", "A"},          {"SubstationFarEnd", "B"},
        {"TestDate", "2019/05/17"}};
    // insert() replaces or adds a key but cannot remove one. An invalid value leaves the key
    // present without a value, so a test that needs the key gone must call remove() itself.
    if (!key.isEmpty())
        gi.insert(key, value);
    return gi;
}

// The defaults pass buildTdrCalibration, so a row that fails does so because of the one value it
// replaces.
LegacySection Calibration(const QString &key = QString(), const QVariant &value = QVariant())
{
    LegacySection cal{{"SampleRate[Hz]", "100000000"},
                      {"SignalVelocity[m/us]", "160"},
                      {"TDR_graph", QVariant::fromValue(CalibrationGraph())}};
    if (!key.isEmpty())
        cal.insert(key, value);
    return cal;
}

TEST(LegacyEntries, TheSyntheticFolderBecomesTheSevenEntries)
{
    const LegacyFolder folder;
    LegacyFolderEntries entries;
    // An empty string means success; otherwise import returns the text of the step that failed.
    ASSERT_EQ(folder.import(entries), QString());

    const CableV1 &cable = entries.cable;
    // The file gives kilovolts RMS. 12 kV becomes 12 * sqrt(2) * 1000, about 16971 V peak; U is
    // then about 29394 V and Um about 50912 V.
    const double u0 = 12.0 * std::sqrt(2.0) * 1000.0;
    EXPECT_EQ(cable.get("Name").toString(), QStringLiteral("Kabel Süd 7"));
    EXPECT_DOUBLE_EQ(cable.get("U0").toDouble(), u0) << "volts, peak";
    EXPECT_DOUBLE_EQ(cable.get("U").toDouble(), std::sqrt(3.0) * u0);
    EXPECT_DOUBLE_EQ(cable.get("Um").toDouble(), 3.0 * u0);
    EXPECT_DOUBLE_EQ(cable.get("Length").toDouble(), 400.0);
    EXPECT_DOUBLE_EQ(cable.get("Velocity").toDouble(), 160.0);
    EXPECT_EQ(cable.get("Topology").toULongLong(), 2U) << "three-phase single-core";
    EXPECT_EQ(cable.get("DateOfManufacture").toDateTime().date(), QDate(1998, 1, 1));

    const QList<CableCoreV1> cores = Cores(cable);
    // Asserted before the cores are indexed, since first() and at() need elements to exist.
    ASSERT_EQ(cores.size(), 3);
    QStringList names;
    for (const CableCoreV1 &core : cores)
        names << core.get("Name").toString();
    EXPECT_EQ(names, (QStringList{"L1", "L2", "L3"}));
    const QList<CableJointV1> joints = Joints(cores.first());
    ASSERT_EQ(joints.size(), 1) << "the termination is no joint";
    EXPECT_DOUBLE_EQ(joints.first().get("Offset").toDouble(), 100.0);
    EXPECT_EQ(joints.first().get("Material").toString(), QStringLiteral("XLPE"));
    EXPECT_EQ(joints.first().get("Index").toULongLong(), 0U);
    // A joint has no date of its own and takes the cable's.
    EXPECT_EQ(joints.first().get("DateOfManufacture").toDateTime(),
              cable.get("DateOfManufacture").toDateTime());
    EXPECT_TRUE(Joints(cores.at(1)).isEmpty());

    EXPECT_EQ(entries.procedure.get("Steps").value<QVector<double>>(),
              (QVector<double>{0.5, 0.5, 0.5, 1, 1}));
    EXPECT_EQ(entries.procedure.get("Type").toString(), QStringLiteral("relative"));
    EXPECT_EQ(entries.procedure.get("Name").toString(), QStringLiteral("Routine"));
    EXPECT_EQ(entries.location.get("Location").toString(), QStringLiteral("Nordfeld"));
    EXPECT_EQ(entries.location.get("SubStationNear").toString(), QStringLiteral("UW Nord"));
    EXPECT_EQ(entries.location.get("SubStationFar").toString(), QStringLiteral("UW Sued"));
    // Description and Company both carry the same owner text.
    EXPECT_EQ(entries.customer.get("Description").toString(), QStringLiteral("Stadtwerke"));
    EXPECT_EQ(entries.customer.get("Company").toString(), QStringLiteral("Stadtwerke"));
    EXPECT_EQ(entries.tester.get("Name").toString(), QStringLiteral("A. Tester"));

    const auto meta = entries.test.get("MetaData").value<MetaInformationV1>();
    EXPECT_EQ(meta.get("Start").toDateTime().date(), QDate(2019, 5, 17));
    // Both ends of the test carry the same moment.
    EXPECT_EQ(meta.get("End"), meta.get("Start"));
    EXPECT_EQ(meta.get("Flags").toInt(), 1);
    EXPECT_EQ(meta.get("Status").toInt(), 0);
    EXPECT_EQ(meta.get("Comment").toString(), QStringLiteral("Routine"));
    EXPECT_EQ(meta.get("InfoText").toString(), QStringLiteral("Imported Measurement V1"));
    EXPECT_EQ(entries.test.get("UsedDevices").toStringList(), QStringList{"Import Device"});
    EXPECT_EQ(entries.test.get("MeasureMode").toString(), QStringLiteral("dac_mode"));

    const auto &calibration = entries.calibration;
    const auto samples = calibration.get("CalibrationData")
                             .value<CommonDRELM::Entries::Results::Space2D::SampleInformationV1>();
    QVector<CommonDRELM::Entries::Results::Space2D::SampleData> data;
    // getSampleData reports failure through its return value and fills data only as an output, so
    // it is asserted before the samples are read.
    ASSERT_TRUE(samples.getSampleData(data));
    ASSERT_EQ(data.size(), 1000);
    EXPECT_EQ(data.at(100).value, 8000) << "the graph is scaled by 100";
    EXPECT_EQ(data.at(1).value, 0) << "0.7 truncated";
    // Saturation stays in the graph's own unit: 80, where the stored sample reads 8000.
    EXPECT_DOUBLE_EQ(calibration.get("Saturation").toDouble(), 80.0);
    EXPECT_EQ(calibration.get("SampleRate").toString(), QStringLiteral("100000000"));
    EXPECT_EQ(calibration.get("Gain").toUInt(), 12U) << "no gain in the file";
    EXPECT_DOUBLE_EQ(calibration.get("PdHardwareCorrection").toDouble(), 1.0);
    using Peak = CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1;
    // The two peaks lie 500 samples apart. At 100 MHz that is 5 us, and at 160 m/us the pulse
    // covers 800 m, which is the 400 m cable there and back.
    EXPECT_EQ(calibration.get("DacPeakDataSignal").value<Peak>().get("PeakIndex").toULongLong(),
              100U);
    EXPECT_EQ(calibration.get("DacPeakDataReflection").value<Peak>().get("PeakIndex").toULongLong(),
              600U);
}

TEST(LegacyEntries, ProcedureTokensGiveTheSteps)
{
    // Tokens are separated by "{" and read as count;value, so "3;0.5{2;1" gives three steps of 0.5
    // and two of 1. Empty tokens are skipped, and a count of zero or below adds nothing. A token
    // with one or three fields, a count that is no integer or a value that is no number fails the
    // whole procedure, as does a count of 2000000000, which would need 16 GB of doubles.
    const struct
    {
        const char *procedure;
        bool ok;
        QVector<double> steps;
    } rows[] = {
        {"3;0.5{2;1", true, {0.5, 0.5, 0.5, 1, 1}},
        {"2;1{0;1.5{1;2", true, {1, 1, 2}},
        {"{{1;0.7{{", true, {0.7}},
        {"-2;1{1;3", true, {3}},
        {"", true, {}},
        {"2;1;3", false, {}},
        {"2", false, {}},
        {"two;1", false, {}},
        {"1.5;1", false, {}},
        {"2;abc", false, {}},
        {"2000000000;1", false, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.procedure);
        CommonDRELM::Entries::Procedure::ProcedureV1 procedure;
        const LegacySection prc{{"Procedure", QString::fromLatin1(row.procedure)}};
        ASSERT_EQ(buildProcedure(General(), prc, procedure), row.ok);
        // The steps are compared only on success; what a failed build leaves in the procedure is
        // not fixed here.
        if (row.ok) {
            EXPECT_EQ(procedure.get("Steps").value<QVector<double>>(), row.steps);
        }
    }
    CommonDRELM::Entries::Procedure::ProcedureV1 procedure;
    // A missing key fails, while the empty text in the table is a valid procedure without steps.
    EXPECT_FALSE(buildProcedure(General(), {}, procedure)) << "no procedure";
    // Comments supplies the procedure's name, so the build fails without it even though the steps
    // are valid.
    LegacySection noComments = General();
    noComments.remove("Comments");
    EXPECT_FALSE(buildProcedure(noComments, {{"Procedure", "1;1"}}, procedure));
}

TEST(LegacyEntries, PhaseValuesGiveJointsPerConductor)
{
    // Points are separated by "{" and their fields by ";": offset, kind, an unused third and the
    // material. A token without an offset sets the material for the points after it, so in
    // "5;Joint{;;;EPR{7;Joint" only the joint at 7 gets EPR. A later ";" clears it again, which
    // leaves the joint at 3 without a material.
    const struct
    {
        const char *name;
        QString l1;
        QStringList materials;
        QVector<double> offsets;
    } rows[] = {
        {"separators only", "{{", {}, {}},
        {"material after some points", "5;Joint{;;;EPR{7;Joint", {"", "EPR"}, {5, 7}},
        {"a material token without fourth field", "{;;;XLPE{;{3;Joint", {""}, {3}},
        {"a point without kind is a joint", "{;;;PE{9", {"PE"}, {9}},
        {"terminations are skipped", "0;Termination{4;Joint{8;Termination", {""}, {4}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CableV1 cable;
        // L2 is left out on purpose: the cable must get two cores, not three with an empty one.
        ASSERT_TRUE(buildCable(General(), {{"L1", row.l1}, {"L3", "1;Joint{2;Joint"}},
                               Calibration(), cable));
        const QList<CableCoreV1> cores = Cores(cable);
        ASSERT_EQ(cores.size(), 2) << "only the phases the section names";
        const QList<CableJointV1> joints = Joints(cores.first());
        ASSERT_EQ(joints.size(), row.offsets.size());
        for (int i = 0; i < joints.size(); ++i) {
            // The index counts joints, not points. In the last row the joint at 4 follows a
            // termination and still has index 0.
            EXPECT_EQ(joints.at(i).get("Index").toULongLong(), quint64(i));
            EXPECT_DOUBLE_EQ(joints.at(i).get("Offset").toDouble(), row.offsets.at(i));
            EXPECT_EQ(joints.at(i).get("Material").toString(), row.materials.at(i));
        }
        const QList<CableJointV1> l3 = Joints(cores.last());
        ASSERT_EQ(l3.size(), 2);
        EXPECT_EQ(l3.first().get("Index").toULongLong(), 0U) << "indexes restart per conductor";
    }
}

TEST(LegacyEntries, CableFailsOnlyOnValuesThatAreNoNumbers)
{
    const struct
    {
        const char *name;
        QString key;
        QVariant value;
        // Tells which section gets the replaced value: calibration when true, general when false.
        bool calibrationKey;
        bool ok;
    } rows[] = {
        {"the synthetic cable", QString(), QVariant(), false, true},
        {"a length that is no number", "CableLength[m]", "long", false, false},
        {"U0 that is no number", "U0_RMS[kV]", "12 kV", false, false},
        {"lower-case configuration", "CableConfiguration", "threecore", false, true},
        {"no configuration", "CableConfiguration", QVariant(), false, true},
        {"single phase", "CableConfiguration", "1PhaseSingleCore", false, true},
        {"velocity with a note", "SignalVelocity[m/us]", "120;abc", true, true},
        {"velocity 0", "SignalVelocity[m/us]", "0", true, true},
        {"negative velocity", "SignalVelocity[m/us]", "-80", true, true},
        {"velocity that is no number", "SignalVelocity[m/us]", "abc;120", true, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CableV1 cable;
        const LegacySection gi = row.calibrationKey ? General() : General(row.key, row.value);
        const LegacySection cal =
            row.calibrationKey ? Calibration(row.key, row.value) : Calibration();
        EXPECT_EQ(buildCable(gi, {{"L1", "12;Joint"}}, cal, cable), row.ok);
    }
    CableV1 cable;
    ASSERT_TRUE(buildCable(General(), {}, Calibration("SignalVelocity[m/us]", "120;abc"), cable));
    EXPECT_DOUBLE_EQ(cable.get("Velocity").toDouble(), 120.0);
    // One bad offset fails the whole cable, even after a valid joint on the same conductor.
    EXPECT_FALSE(buildCable(General(), {{"L2", "1;Joint{x;Joint"}}, Calibration(), cable))
        << "a joint offset that is no number";
}

TEST(LegacyEntries, ConfigurationsGiveTheTopologyModeIds)
{
    // The comparison respects case, so "threecore" is unknown although "ThreeCore" is 3. An
    // unknown text does not fail the build; it only reads back as a number with all bits set.
    const struct
    {
        const char *configuration;
        quint64 modeId;
    } rows[] = {{"1PhaseSingleCore", 1},
                {"3PhaseSingleCore", 2},
                {"ThreeCore", 3},
                // Any other text is topology 0, which has no mode id.
                {"threecore", ~0ULL},
                {"Triple", ~0ULL}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.configuration);
        CableV1 cable;
        ASSERT_TRUE(
            buildCable(General("CableConfiguration", row.configuration), {}, Calibration(), cable));
        EXPECT_EQ(cable.get("Topology").toULongLong(), row.modeId);
    }
}

TEST(LegacyEntries, CableNameAndDateHaveFallbacks)
{
    // Must exist before the cable is built, or the message about the year would not be captured.
    Testing::LogCapture log;
    CableV1 cable;
    const QDateTime before = QDateTime::currentDateTime();
    LegacySection gi = General("CableNumber", "");
    gi.insert("InstallationYear", "n/a");
    ASSERT_TRUE(buildCable(gi, {}, Calibration(), cable));
    EXPECT_EQ(cable.get("Name").toString(), QStringLiteral("Imported Cable"));
    // An unreadable year falls back to the current time. The second of slack lets a time stored
    // without milliseconds still pass.
    EXPECT_GE(cable.get("DateOfManufacture").toDateTime(), before.addSecs(-1));
    EXPECT_TRUE(log.contains(
        QStringLiteral("Cannot parse value for year of installation: n/a may be in incompatible")));

    CableV1 fractional;
    ASSERT_TRUE(buildCable(General("InstallationYear", "2004.9"), {}, Calibration(), fractional));
    // The fraction is cut off, not rounded: 2004.9 gives 1 January 2004.
    EXPECT_EQ(fractional.get("DateOfManufacture").toDateTime().date(), QDate(2004, 1, 1));
}

TEST(LegacyEntries, CalibrationNeedsAGraphAPositiveRateAndVelocity)
{
    const struct
    {
        const char *name;
        QString key;
        // An invalid value means that the loop removes the key, so "no graph" and "no sample rate"
        // test an absent key, not one without a value.
        QVariant value;
        bool ok;
    } rows[] = {
        {"the synthetic calibration", QString(), QVariant(), true},
        {"no graph", "TDR_graph", QVariant(), false},
        {"an empty graph", "TDR_graph", QVariant::fromValue(QVector<double>()), false},
        {"no sample rate", "SampleRate[Hz]", QVariant(), false},
        {"sample rate 0", "SampleRate[Hz]", "0", false},
        {"negative sample rate", "SampleRate[Hz]", "-1e8", false},
        {"velocity 0", "SignalVelocity[m/us]", "0;1", false},
        {"velocity with a note", "SignalVelocity[m/us]", "120;abc", true},
        {"a velocity too small for a distance", "SignalVelocity[m/us]", "1e-320", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        LegacySection cal = Calibration(row.key, row.value);
        // The row without a key is left alone, as it stands for the unchanged section.
        if (!row.key.isEmpty() && !row.value.isValid())
            cal.remove(row.key);
        CommonDRELM::Entries::Calibration::DacTdrCalibrationV1 calibration;
        // 400.0 is the cable length that General() also states.
        EXPECT_EQ(buildTdrCalibration(cal, 400.0, calibration), row.ok);
    }
    CommonDRELM::Entries::Calibration::DacTdrCalibrationV1 calibration;
    ASSERT_TRUE(buildTdrCalibration(Calibration("Gain", "40"), 400.0, calibration));
    // A gain in the file replaces the default of 12 and is kept as its text.
    EXPECT_EQ(calibration.get("Gain").toString(), QStringLiteral("40"));
}

TEST(LegacyEntries, FolderFailuresNameTheStep)
{
    const struct
    {
        const char *name;
        // A pointer to member picks the text that the row edits, so one loop can damage any of the
        // folder's files.
        QByteArray LegacyFolderTexts::*file;
        // Every occurrence of from is replaced. Renaming a key, as in "Location=" to "Place=",
        // makes it missing while the rest of the file stays readable.
        QByteArray from, to;
        QString error;
    } rows[] = {
        {"a length that is no number", &LegacyFolderTexts::cableInfo, "=400", "=long",
         "Error importing cable data"},
        {"no location", &LegacyFolderTexts::cableInfo,
         "Location=", "Place=", "Error importing location data"},
        {"no owner", &LegacyFolderTexts::cableInfo,
         "CableOwner=", "Owner=", "Error importing customer data"},
        {"no engineer", &LegacyFolderTexts::cableInfo,
         "TestEngineer=", "Engineer=", "Error importing tester data"},
        {"three fields", &LegacyFolderTexts::procedure, "2;1", "2;1;3",
         "Error importing procedure data"},
        {"no marker", &LegacyFolderTexts::marker, "TDR_graph", "graph",
         "Error importing calibration data"},
        {"sample rate 0", &LegacyFolderTexts::calibrationIni, "=100000000", "=0",
         "Error importing calibration data"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from fresh texts and must edit them before the folder is built from
        // them, so no damage carries over to the next row.
        LegacyFolderTexts texts;
        (texts.*row.file).replace(row.from, row.to);
        const LegacyFolder folder(texts);
        LegacyFolderEntries entries;
        EXPECT_EQ(folder.import(entries), row.error);
    }
}

TEST(LegacyEntries, OverrideValuesReplaceTheFilesUnlessEmpty)
{
    LegacyFolderTexts texts;
    // Covers four cases: a plain replacement, an empty value, a non-ASCII text in encoded form and
    // a phase value.
    texts.override = "[General]\nCableNumber=Neu 1\nComments=\nLocation=" +
                     EncodedUtf16(QStringLiteral("Südfeld")).toLatin1() + "\nL2=\"7;Joint\"\n";
    const LegacyFolder folder(texts);
    LegacyFolderEntries entries;
    ASSERT_EQ(folder.import(entries), QString());
    EXPECT_EQ(entries.cable.get("Name").toString(), QStringLiteral("Neu 1"));
    EXPECT_EQ(entries.procedure.get("Name").toString(), QStringLiteral("Routine"))
        << "an empty override keeps the file's value";
    EXPECT_EQ(entries.location.get("Location").toString(), QStringLiteral("Südfeld"));
    const QList<CableCoreV1> cores = Cores(entries.cable);
    // Still three: overriding L2 replaces that conductor's value and adds no core. Without the
    // override L2 has no joints, so the joint at 7 can only come from it.
    ASSERT_EQ(cores.size(), 3);
    ASSERT_EQ(Joints(cores.at(1)).size(), 1);
    EXPECT_DOUBLE_EQ(Joints(cores.at(1)).first().get("Offset").toDouble(), 7.0);
}

} // namespace
} // namespace LegacyImportTests
