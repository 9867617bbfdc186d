// The environment, scalar result, raw data, peak, damping, analysis and double-side entries:
// their stored form, the damping computations and the stream forms of the analysis values.
#include "Entries/EntryComparison.h"
#include "Entries/EntryTypeTable.h"

#include <CommonDRELM/DAC/DampingCurveUtilities.h>
#include <CommonDRELM/DataEntryRawData.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space1D/DacEnvironmentConditionV1.h>
#include <CommonDRELM/Entries/Results/Space1D/FrequencyV1.h>
#include <CommonDRELM/Entries/Results/Space1D/QmaxInformationV1.h>
#include <CommonDRELM/Entries/Results/Space1D/SignalValueV1.h>
#include <CommonDRELM/Entries/Results/Space1D/VoltageV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisDoubleSideDataSourceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisRequestV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisResponseV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataReferenceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacTdrDampingCurveInformationV1.h>

#include <Shared/Interval.h>
#include <Shared/Logging/LogHandler.h>

#include <Testing/LogCapture.h>

#include <QBuffer>
#include <QDataStream>
#include <QIcon>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace TrastorTests {

// Stands in for a channel's sample entry: an entry with a sample count.
class AnalysisSamplesEntryV1 : public CommonDRELM::DataEntry
{
public:
    // The registration below is given the type alone, without arguments, so everything that
    // identifies the entry has to be reachable from the type itself. That is why the category, the
    // version and the GUID are static functions rather than values handed to a constructor.
    static QString Category() { return QStringLiteral("trastor_tests_analysis_samples"); }
    static QString Version() { return QStringLiteral("v1"); }
    static QString Guid() { return QStringLiteral("{6C0F3E2A-9D41-4B7E-8A55-2E1F0C7D9B31}"); }
    // One property is enough for the tests here: a count of type quint64 that starts at 0, so a
    // new entry stands for a channel without samples. The GUID is the one the static function
    // returns, which keeps the instance and the type in agreement.
    AnalysisSamplesEntryV1()
        : DataEntry(Guid(), {{QStringLiteral("Count"), quint64(0), false, QIcon(), QString()}})
    {}
};

} // namespace TrastorTests

// Specialisations of QMetaTypeId belong in the global namespace and must come before the first use
// of the type in a QVariant, which is in AnalysisSamples(). This is why TrastorTests is closed
// above and opened again below. The entry, the shared pointer and the shared pointer to const are
// three separate types to Qt, each with its own declaration.
Q_DECLARE_METATYPE(TrastorTests::AnalysisSamplesEntryV1)
Q_DECLARE_METATYPE(std::shared_ptr<TrastorTests::AnalysisSamplesEntryV1>)
Q_DECLARE_METATYPE(std::shared_ptr<const TrastorTests::AnalysisSamplesEntryV1>)

namespace TrastorTests {
namespace {

using CommonDRELM::DataEntry;
using CommonDRELM::Entries::Results::Space1D::DacEnvironmentConditionV1;
using CommonDRELM::Entries::Results::Space1D::FrequencyV1;
using CommonDRELM::Entries::Results::Space1D::QmaxInformationV1;
using CommonDRELM::Entries::Results::Space1D::SignalValueV1;
using CommonDRELM::Entries::Results::Space1D::VoltageV1;
using CommonDRELM::Entries::Results::Space2D::DacAnalysisDoubleSideDataSourceV1;
using CommonDRELM::Entries::Results::Space2D::DacAnalysisRequestV1;
using CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1;
using CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1;
using CommonDRELM::Entries::Results::Space2D::DacRawDataReferenceV1;
using CommonDRELM::Entries::Results::Space2D::DacRawDataV1;
using CommonDRELM::Entries::Results::Space2D::DacTdrDampingCurveInformationV1;
using CommonDRELM::Entries::Results::Space2D::SampleData;
using AnalysisCandidate = DacAnalysisResponseV1::ReflectionCandidate;
using AnalysisIntervals = QVector<Shared::DoubleInterval>;

// Constructing this object during static initialisation is the whole effect, so the type is
// registered before a test runs. Nothing refers to it by name, hence the attribute against the
// unused warning.
[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<AnalysisSamplesEntryV1>
    AnalysisSamplesEntryRegistration;

// As a damping factor this halves a value every 100 samples: exp(-0.00693147 * 100) =
// exp(-0.693147) = 0.5. With the opposite sign it doubles it over the same distance. The tables
// below build their expected numbers on these two cases.
const double AnalysisHalfPer100 = 0.006931471805599453; // ln 2 / 100
// Tests look for this text both where it must appear in the log and where it must not. It has to
// follow the wording of the logged message, because a check for absence would also hold for a text
// that is never logged.
const char *const AnalysisCurveWarning =
    "DacTdrDampingCurveInformationV1::calculateDampingCurve() unable to retrieve damping factor";

// Wraps the entry itself, not a pointer to it, in the variant, as the sample properties of the raw
// data entry are set from entries held by value.
QVariant AnalysisSamples(quint64 count)
{
    AnalysisSamplesEntryV1 samples;
    samples.set(QStringLiteral("Count"), count);
    return QVariant::fromValue(samples);
}

// Derives the whole peak from its index and amplitude, so different arguments give peaks that
// differ in nearly every property. For index 120 and value 0.8 the start is 117, the end 129 and
// the area 3.2. The index must be at least 3, since index - 3 is unsigned and would wrap round
// below that. Flags stays at its default.
DacPeakInformationV1 AnalysisPeak(quint64 index, double value)
{
    DacPeakInformationV1 peak;
    peak.set(QStringLiteral("PeakIndex"), index);
    peak.set(QStringLiteral("StartIndex"), index - 3);
    peak.set(QStringLiteral("EndIndex"), index + 9);
    peak.set(QStringLiteral("AreaValue"), value * 4);
    peak.set(QStringLiteral("PeakValue"), value);
    peak.set(QStringLiteral("PeakWidth"), quint64(5));
    return peak;
}

// Takes a QVariant instead of a double so that tests can also store text such as "0.01" or "abc"
// as the factor. The ratio and the two indices keep their defaults, which the computations tested
// on this curve do not need.
DacTdrDampingCurveInformationV1 AnalysisCurve(const QVariant &alpha)
{
    DacTdrDampingCurveInformationV1 curve;
    curve.set(QStringLiteral("DampingFactorAlpha"), alpha);
    return curve;
}

// A candidate with every field other than its default.
AnalysisCandidate AnalysisFullCandidate()
{
    AnalysisCandidate candidate;
    // Four samples here and two for the calibration below: the stream test checks the count and
    // the third value, 12, so the two sample entries cannot be taken for each other.
    candidate.windowSamples.setSampleData(QVector<qint32>{3, -7, 12, 5});
    candidate.calibrationSamples.setSampleData(QVector<qint32>{1, 2});
    // The default of this flag is true, so false is the value that shows whether it was carried
    // over.
    candidate.leadingFlag = false;
    // The four peaks of the candidate have different indices and amplitudes, so a peak that is
    // read into the place of another compares unequal.
    candidate.signalPeak = AnalysisPeak(120, 0.8);
    candidate.reflectionPeak = AnalysisPeak(420, -0.2);
    candidate.distanceCheck = 1;
    candidate.classification = 4;
    candidate.windowSpectrum = {1.0, 0.5};
    candidate.calibrationSpectrum = {1.0, 0.25};
    // Above 2^63: stored as qint64, it must come back unchanged.
    candidate.window = {100, std::numeric_limits<quint64>::max() - 1, 2};
    // Not among the fields that AnalysisStoredPart() copies. It is set to something other than the
    // default so that a comparison with the full candidate must fail after a read.
    candidate.searchRange = {150, 900, 0};
    candidate.dampingCurve = AnalysisCurve(0.004);
    candidate.hasCalibration = true;
    candidate.hasMalformedSamples = true;
    // The sign differs from the factor of the window's curve above. Both curves are stored, and an
    // exchange of the two would show.
    candidate.calibrationDampingCurve = AnalysisCurve(-0.002);
    candidate.calibrationSignalPeak = AnalysisPeak(30, 1.0);
    candidate.calibrationReflectionPeak = AnalysisPeak(330, 0.3);
    candidate.travelTimeLocation = true;
    return candidate;
}

// The fields a candidate keeps in its stream form; the others at their defaults.
AnalysisCandidate AnalysisStoredPart(const AnalysisCandidate &full)
{
    // Starts from a default candidate and copies just the seven fields of the stream form: the
    // flag, the window and five entries. A field that is added to the stream form has to be added
    // here as well, and to the byte count in
    // CandidatesKeepTheirStoredFieldsAndReadTheRestAsDefaults.
    AnalysisCandidate stored;
    stored.leadingFlag = full.leadingFlag;
    stored.signalPeak = full.signalPeak;
    stored.reflectionPeak = full.reflectionPeak;
    stored.window = full.window;
    stored.windowSamples = full.windowSamples;
    stored.dampingCurve = full.dampingCurve;
    stored.calibrationDampingCurve = full.calibrationDampingCurve;
    return stored;
}

// Gives the stream form of a value on its own, without the header that a whole entry's raw data
// carries, so that tests can count its bytes and cut it at a chosen place.
template<typename T> QByteArray AnalysisStreamBytes(const T &value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The version decides how Qt types are laid out, so it has to be set before the first write
    // and be the same as in AnalysisStreamRead().
    stream.setVersion(CommonDRELM::DataEntryRawData::StreamVersion);
    stream << value;
    return bytes;
}

// Counterpart of AnalysisStreamBytes(). The value is returned even when the read failed, so a test
// can check what a damaged form leaves behind; whether it failed is told through the status alone.
template<typename T> T AnalysisStreamRead(const QByteArray &bytes, QDataStream::Status *status)
{
    QDataStream stream(bytes);
    stream.setVersion(CommonDRELM::DataEntryRawData::StreamVersion);
    T value;
    stream >> value;
    // The status is copied out here because the stream ends with this function. A caller that has
    // no interest in it may pass null.
    if (status)
        *status = stream.status();
    return value;
}

// One row for each entry type: GUID, category, version, the properties with their defaults in
// stored order, and a function that fills an entry. The filled values differ from the defaults
// almost throughout, so that a property lost on the way through the parser shows up. The order of
// the rows must match the list of names in the first test.
QList<EntryTypeRow> AnalysisEntryTypeRows()
{
    using P = QList<QPair<QString, QVariant>>;
    // Gives the text properties a default that is a variant of type QString. A default-constructed
    // QVariant would have no type at all and would not describe the same property.
    const QString empty;
    return {
        MakeEntryTypeRow<DacEnvironmentConditionV1>(
            "{A6A8DF4F-6BFC-1014-A2B8-87648592054E}", "drelm_dac_environmentcondition", "v1",
            P{{"Temperature", empty}, {"Pressure", empty}, {"Humidity", empty}},
            [](DacEnvironmentConditionV1 &entry) {
                // The three conditions are text properties, as their defaults show, so the numbers
                // are given as strings and must come back as strings.
                entry.set("Temperature", QStringLiteral("21.5"));
                entry.set("Pressure", QStringLiteral("101325"));
                entry.set("Humidity", QStringLiteral("48"));
            }),
        MakeEntryTypeRow<FrequencyV1>("{302D003C-6BF9-1014-A420-46E07E47A826}",
                                      "drelm_result_frequency", "v1",
                                      P{{"Value", 0.0}, {"Unit", empty}, {"Source", empty}},
                                      [](FrequencyV1 &entry) {
                                          // Doubles and text are mixed in this entry: the value
                                          // has to return as a double and the unit and source as
                                          // strings. 50.02 has no exact binary form, so it also
                                          // shows that the bits are kept and not a rounded text.
                                          entry.set("Value", 50.02);
                                          entry.set("Unit", QStringLiteral("Hz"));
                                          entry.set("Source", QStringLiteral("artificial"));
                                      }),
        MakeEntryTypeRow<SignalValueV1>("{4D26056C-6BF9-1014-8B56-CEDE7E47A826}",
                                        "drelm_result_signalvalue", "v1",
                                        P{{"Value", 0.0}, {"Unit", empty}},
                                        [](SignalValueV1 &entry) {
                                            entry.set("Value", 1250.0);
                                            entry.set("Unit", QStringLiteral("pC"));
                                        }),
        MakeEntryTypeRow<QmaxInformationV1>("{5A54A9EB-1D05-4A30-AB1F-D925F82B6CB1}",
                                            "drelm_result_signalmaxvalues", "v1",
                                            P{{"AbsoluteMaximumValue", 0.0},
                                              {"AbsoluteMinimumValue", 0.0},
                                              {"AbsolutePeakValue", 0.0},
                                              {"Unit", empty}},
                                            [](QmaxInformationV1 &entry) {
                                                // The figures are consistent with each other: the
                                                // peak value 950 is the larger of 800 and 950. The
                                                // entry is only a store here, and nothing computes
                                                // one property from another.
                                                entry.set("AbsoluteMaximumValue", 800.0);
                                                entry.set("AbsoluteMinimumValue", 950.0);
                                                entry.set("AbsolutePeakValue", 950.0);
                                                entry.set("Unit", QStringLiteral("pC"));
                                            }),
        MakeEntryTypeRow<VoltageV1>("{54F8ECCF-6BF9-1014-9A3E-DAE47E47A826}",
                                    "drelm_result_voltage", "v1",
                                    P{{"Rms", 0.0}, {"Peak", 0.0}, {"Unit", empty}},
                                    [](VoltageV1 &entry) {
                                        // The pair fits a sine voltage, whose peak is the square
                                        // root of two times its effective value: 12.7 * 1.414 is
                                        // about 18.
                                        entry.set("Rms", 12.7);
                                        entry.set("Peak", 18.0);
                                        entry.set("Unit", QStringLiteral("kV"));
                                    }),
        MakeEntryTypeRow<DacRawDataV1>("{18D8E67E-6C05-1014-BB4F-C6697F47A826}",
                                       "drelm_dac_raw_data", "v1",
                                       P{{"SampleRate", 0U},
                                         {"PdHardwareCorrection", 0.0},
                                         {"PdCalibration", 0.0},
                                         {"TvHardwareCorrection", 0.0},
                                         {"TvCalibration", 0.0},
                                         {"Comment", empty},
                                         {"SamplesPd", DacRawDataV1().get("SamplesPd")},
                                         {"SamplesTv", DacRawDataV1().get("SamplesTv")}},
                                       [](DacRawDataV1 &entry) {
                                           // The device's rate comes as a double; it stays one.
                                           entry.set("SampleRate", 1.05e8);
                                           // Four different factors, so that neither the PD and TV
                                           // channels nor correction and calibration can be
                                           // exchanged unnoticed. All four are exact in binary.
                                           entry.set("PdHardwareCorrection", 1.5);
                                           entry.set("PdCalibration", 2.25);
                                           entry.set("TvHardwareCorrection", 0.75);
                                           entry.set("TvCalibration", 1.125);
                                           entry.set("Comment", QStringLiteral("shot 3"));
                                           // Different counts keep the two channels apart. The
                                           // expected defaults of these two properties are taken
                                           // from a new DacRawDataV1 in the list above, because
                                           // they are entries themselves and not plain values that
                                           // could be written down there.
                                           entry.set("SamplesPd", AnalysisSamples(4096));
                                           entry.set("SamplesTv", AnalysisSamples(2048));
                                       }),
        MakeEntryTypeRow<DacRawDataReferenceV1>(
            "{02959038-1632-4e84-8820-25ca988406fd}", "drelm_result_dac_raw_data_reference", "v1",
            P{{"RawDataRef", empty}, {"RawDataEntryRef", empty}},
            [](DacRawDataReferenceV1 &entry) {
                entry.set("RawDataRef", QStringLiteral("{7d0c1f6e-3b2a-4e59-9c84-1a6f2e3d4b50}"));
                entry.set("RawDataEntryRef",
                          QStringLiteral("{c3a9e1d2-5f47-4b86-a0e3-9b1d7c2f6e48}"));
            }),
        MakeEntryTypeRow<DacPeakInformationV1>("{3796A26E-73CA-1014-BA48-FC19E44360EC}",
                                               "drelm_dac_peak_information", "v1",
                                               P{{"PeakIndex", quint64(0)},
                                                 {"StartIndex", quint64(0)},
                                                 {"EndIndex", quint64(0)},
                                                 {"AreaValue", 0.0},
                                                 {"PeakValue", 0.0},
                                                 {"PeakWidth", quint64(0)},
                                                 {"Flags", 0U}},
                                               [](DacPeakInformationV1 &entry) {
                                                   // Replaces the whole entry, including its flags, so
                                                   // this has to stand before setFlags(). The peak runs
                                                   // from 247 to 259 and has an area of -2.
                                                   entry = AnalysisPeak(250, -0.5);
                                                   // Sets the complete flag word, here to 2, the value
                                                   // that the flag test reads back for this bit.
                                                   entry.setFlags(DacPeakInformationV1::Reserved);
                                               }),
        MakeEntryTypeRow<DacTdrDampingCurveInformationV1>(
            "{1BB0B58B-7468-1014-8392-AF3E202F8B07}", "drelm_dac_tdr_damping_curve_information",
            "v1",
            P{{"DampingFactorAlpha", 0.0},
              {"Ratio", 0.0},
              {"StartIndex", quint64(0)},
              {"EndIndex", quint64(0)}},
            [](DacTdrDampingCurveInformationV1 &entry) {
                // The four values belong together: with this factor a value falls to the ratio 0.5
                // over the 100 samples between the two indices.
                entry.set("DampingFactorAlpha", AnalysisHalfPer100);
                entry.set("Ratio", 0.5);
                entry.set("StartIndex", quint64(100));
                entry.set("EndIndex", quint64(200));
            }),
        MakeEntryTypeRow<DacAnalysisRequestV1>(
            "{66897267-75CD-1014-AC49-D0B3DBAC6C7E}", "drelm_dac_analysis_request", "v1",
            P{{"ShotDataRefs", QStringList()},
              {"PhaseRanges", QVariant::fromValue(AnalysisIntervals())},
              {"Ratio", 10},
              {"ReflectionDeadTime", qulonglong(0)}},
            [](DacAnalysisRequestV1 &entry) {
                entry.set("ShotDataRefs", QStringList{"shot-1", "shot-2"});
                // The limits 210.5 and 270.25 are not whole numbers but are exact in binary, so
                // the intervals can be compared for equality after the round trip.
                entry.set("PhaseRanges", QVariant::fromValue(AnalysisIntervals{
                                             {30.0, 90.0, 0}, {210.5, 270.25, 0}}));
                // An int in this entry, with 10 as its default, although the damping curve has a
                // property of the same name that holds a double.
                entry.set("Ratio", 35);
                entry.set("ReflectionDeadTime", qulonglong(64));
            }),
        MakeEntryTypeRow<DacAnalysisResponseV1>(
            "{C127A524-6D28-1014-9CDB-D50BAED66B7C}", "drelm_dac_analysis_response", "v1",
            P{{"Reference", empty},
              {"ShotDataRef", empty},
              {"PeriodIndex", 0U},
              {"PeriodBeginSampleIndex", 0U},
              {"PeriodEndSampleIndex", 0U},
              {"SearchedPhaseRanges", QVariant::fromValue(AnalysisIntervals())},
              {"ReflectionCandidates", QVariant::fromValue(QVector<AnalysisCandidate>())}},
            [](DacAnalysisResponseV1 &entry) {
                entry.set("Reference", QStringLiteral("request-1"));
                entry.set("ShotDataRef", QStringLiteral("shot-1"));
                // As the reflection analysis writes them.
                entry.set("PeriodIndex", 0);
                // The defaults of the period's index and its two sample indices are of type uint,
                // while the filled values are an int and two qulonglong. The value has to come
                // back with the type it was set with, not with that of the default.
                entry.set("PeriodBeginSampleIndex", qulonglong(12));
                entry.set("PeriodEndSampleIndex", qulonglong(2100));
                entry.set("SearchedPhaseRanges",
                          QVariant::fromValue(AnalysisIntervals{{45.0, 135.0, 0}}));
                // The stream form leaves out several fields of a candidate, so a full one would
                // not be equal to itself after a round trip. AnalysisStoredPart() gives a
                // candidate that can be. The default candidate behind it shows that the reader
                // finds the start of the second element.
                entry.set("ReflectionCandidates",
                          QVariant::fromValue(QVector<AnalysisCandidate>{
                              AnalysisStoredPart(AnalysisFullCandidate()), AnalysisCandidate()}));
            }),
        MakeEntryTypeRow<DacAnalysisDoubleSideDataSourceV1>(
            "{768AD062-6CA3-1014-9D25-CA757E47A767}", "drelm_dac_analysis_double_side_data_source",
            "v1", P{{"Type", empty}, {"Length", 0.0}, {"Data", QStringList()}},
            [](DacAnalysisDoubleSideDataSourceV1 &entry) {
                entry.set("Type", QStringLiteral("double_side_far_mode"));
                entry.set("Length", 1250.5);
                entry.set("Data", QStringList{"mapping-L1", "mapping-L2", "mapping-L3"});
            }),
    };
}

// Guards what existing stored data depends on: the type names, the GUIDs, categories and versions,
// and the names, defaults and order of the properties.
TEST(AnalysisEntries, TypesKeepTheirStoredNamesAndPropertiesInOrder)
{
    const QString space1 = QStringLiteral("CommonDRELM::Entries::Results::Space1D::");
    const QString space2 = QStringLiteral("CommonDRELM::Entries::Results::Space2D::");
    const QStringList expectedNames = {space1 + "DacEnvironmentConditionV1",
                                       space1 + "FrequencyV1",
                                       space1 + "SignalValueV1",
                                       space1 + "QmaxInformationV1",
                                       space1 + "VoltageV1",
                                       space2 + "DacRawDataV1",
                                       space2 + "DacRawDataReferenceV1",
                                       space2 + "DacPeakInformationV1",
                                       space2 + "DacTdrDampingCurveInformationV1",
                                       space2 + "DacAnalysisRequestV1",
                                       space2 + "DacAnalysisResponseV1",
                                       space2 + "DacAnalysisDoubleSideDataSourceV1"};
    // Built once and used for both checks, so the expected names and the validity check refer to
    // the same twelve rows. Row and name are paired by position.
    const QList<EntryTypeRow> rows = AnalysisEntryTypeRows();
    ExpectEntryTypes(rows, expectedNames);
    for (const EntryTypeRow &row : rows)
        EXPECT_TRUE(row.fresh().isValid()) << row.metaTypeName.toStdString();
    // The value types inside the analysis entries, under the names the stored form carries.
    EXPECT_EQ(QMetaType::type("Shared::DoubleInterval"), qMetaTypeId<Shared::DoubleInterval>());
    // QMetaType::type() looks a name up at run time and gives 0 for a name nobody registered,
    // whereas qMetaTypeId() comes from the type. Equality shows that the name resolves to this
    // very type. QDataStream writes that name for custom types inside a QVariant, so renaming
    // would leave existing data unreadable.
    EXPECT_EQ(QMetaType::type("QVector<Shared::DoubleInterval>"), qMetaTypeId<AnalysisIntervals>());
    EXPECT_EQ(QMetaType::type((space2 + "DacAnalysisResponseV1::ReflectionCandidate").toLatin1()),
              qMetaTypeId<AnalysisCandidate>());
    // With this converter a QVariant that holds the vector can be walked by code that does not
    // know the element type.
    EXPECT_TRUE(QMetaType::hasRegisteredConverterFunction(
        qMetaTypeId<AnalysisIntervals>(),
        qMetaTypeId<QtMetaTypePrivate::QSequentialIterableImpl>()));
}

// First each type on its own, then each type's raw data offered to all the others. With twelve
// rows that makes 132 foreign pairs.
TEST(AnalysisEntries, ValuesRoundTripThroughTheParserAndAForeignGuidGivesDefaults)
{
    const QList<EntryTypeRow> rows = AnalysisEntryTypeRows();
    ExpectRoundTrips(rows);
    // Entries of the table with the same property names still keep each other's data out.
    for (const EntryTypeRow &writer : rows)
        for (const EntryTypeRow &reader : rows) {
            // A type reading its own data is covered by ExpectRoundTrips() above, and would
            // rightly not give defaults.
            if (writer.guid == reader.guid)
                continue;
            const QByteArray raw = CommonDRELM::DataEntryRawData::Write(writer.filled());
            // Without this check the next one would prove little, since empty bytes say nothing
            // about how a foreign GUID is treated.
            ASSERT_FALSE(raw.isEmpty());
            EXPECT_TRUE(EntriesEqual(reader.read(raw), reader.fresh()))
                << writer.metaTypeName.toStdString() << " into "
                << reader.metaTypeName.toStdString();
        }
}

// Six of the eight raw data properties carry a caption; the two sample properties and all
// properties of the other types carry none.
TEST(AnalysisEntries, OnlyRawDataPropertiesHaveCaptions)
{
    // Keys are the type name without its namespace, a slash and the property name. A property that
    // is absent from the map is expected to have no caption.
    const QMap<QString, QString> captions = {
        {"DacRawDataV1/SampleRate", "Sample rate"},
        {"DacRawDataV1/PdHardwareCorrection", "PD hardware correction"},
        {"DacRawDataV1/PdCalibration", "PD calibration"},
        {"DacRawDataV1/TvHardwareCorrection", "TV hardware correction"},
        {"DacRawDataV1/TvCalibration", "TV calibration"},
        {"DacRawDataV1/Comment", "Comment"}};
    ExpectPlainPropertiesWithCaptions(AnalysisEntryTypeRows(), captions);
}

// The answer depends on the sample count inside the TV entry. PD samples do not count, and a TV
// property that holds something other than an entry is treated as no samples instead of failing.
TEST(RawDataEntry, HighVoltageDataIsACountOfTvSamples)
{
    const struct
    {
        const char *name;
        QVariant pd;
        QVariant tv;
        bool expected;
    } rows[] = {
        {"no samples", AnalysisSamples(0), AnalysisSamples(0), false},
        {"tv samples", AnalysisSamples(0), AnalysisSamples(512), true},
        {"pd samples alone", AnalysisSamples(512), AnalysisSamples(0), false},
        {"tv not an entry", AnalysisSamples(512), QStringLiteral("samples"), false},
    };
    // A new entry, whose sample properties were never set, also has no high-voltage data.
    EXPECT_FALSE(DacRawDataV1().containsHighVoltageData());
    for (const auto &row : rows) {
        // A new entry for each row, so no property is left over from the row before.
        DacRawDataV1 raw;
        raw.set("SamplesPd", row.pd);
        raw.set("SamplesTv", row.tv);
        EXPECT_EQ(raw.containsHighVoltageData(), row.expected) << row.name;
    }
}

// Properties are variants and can hold any type, so the accessors convert. What cannot be
// converted reads as 0, and so does not count as a peak either.
TEST(PeakInformationEntry, AccessorsConvertAndValidPeakNeedsAnAmplitude)
{
    // The limit for an amplitude that counts lies between 1e-13 and 1e-11 and applies to the
    // magnitude: -0.5 is a valid peak. Text that is no number converts to 0 and is not.
    const struct
    {
        QVariant peakValue;
        bool valid;
    } amplitudes[] = {{0.0, false}, {1e-13, false}, {1e-11, true},
                      {-0.5, true}, {-1.0, true},   {QStringLiteral("abc"), false}};
    for (const auto &row : amplitudes) {
        DacPeakInformationV1 peak;
        peak.set("PeakValue", row.peakValue);
        EXPECT_EQ(peak.validPeak(), row.valid) << row.peakValue.toString().toStdString();
    }

    // The largest quint64 shows that the index passes neither through a signed type nor through a
    // double, which would round 2^64 - 1 up to 2^64. Number text and a double with a whole value
    // are converted; "abc" gives 0.
    const struct
    {
        QVariant stored;
        quint64 index;
    } indices[] = {
        {quint64(std::numeric_limits<quint64>::max()), std::numeric_limits<quint64>::max()},
        {QStringLiteral("42"), 42},
        {QStringLiteral("abc"), 0},
        {7.0, 7}};
    for (const auto &row : indices) {
        DacPeakInformationV1 peak;
        // All four index properties get the same value, so one expected number serves for all four
        // accessors.
        for (const char *name : {"PeakIndex", "StartIndex", "EndIndex", "PeakWidth"})
            peak.set(name, row.stored);
        EXPECT_EQ(peak.peak(), row.index) << row.stored.toString().toStdString();
        EXPECT_EQ(peak.start(), row.index);
        EXPECT_EQ(peak.end(), row.index);
        EXPECT_EQ(peak.width(), row.index);
    }
    DacPeakInformationV1 peak;
    // The two double accessors convert in the same way: text with a number gives the number, and
    // other text gives 0. 2.5 is exact in binary, so plain equality is enough.
    peak.set("PeakValue", QStringLiteral("2.5"));
    peak.set("AreaValue", QStringLiteral("x"));
    EXPECT_EQ(peak.value(), 2.5);
    EXPECT_EQ(peak.area(), 0.0);
}

// The flags are bits of one stored word: Marked is 1 and Reserved is 2. setFlag() changes one bit
// and keeps the rest, while setFlags() replaces the word.
TEST(PeakInformationEntry, FlagsSetAndClearOnlyTheirBits)
{
    using Flags = DacPeakInformationV1::Flags;
    DacPeakInformationV1 peak;
    EXPECT_FALSE(peak.isFlagSet(Flags::Marked));
    EXPECT_FALSE(peak.isFlagSet(Flags::Reserved));
    EXPECT_TRUE(peak.setFlag(Flags::Marked, true));
    EXPECT_TRUE(peak.setFlag(Flags::Reserved, true));
    // Clearing Marked must leave Reserved alone: the word goes from 3 to 2, which the three checks
    // below read as bits and as the stored value.
    EXPECT_TRUE(peak.setFlag(Flags::Marked, false));
    EXPECT_FALSE(peak.isFlagSet(Flags::Marked));
    EXPECT_TRUE(peak.isFlagSet(Flags::Reserved));
    EXPECT_EQ(peak.get("Flags"), QVariant(2U));
    EXPECT_TRUE(peak.setFlags(0));
    EXPECT_FALSE(peak.isFlagSet(Flags::Reserved));

    // A word stored as a double still reads; one that is no number reads as 0.
    peak.set("Flags", 3.0);
    EXPECT_TRUE(peak.isFlagSet(Flags::Marked));
    EXPECT_TRUE(peak.isFlagSet(Flags::Reserved));
    peak.set("Flags", QStringLiteral("abc"));
    EXPECT_FALSE(peak.isFlagSet(Flags::Marked));
    // The word is text at this point and counts as 0, so setting the bit gives 0 | 2. The result
    // is stored as an unsigned number again, and the text is gone.
    peak.setFlag(Flags::Reserved, true);
    EXPECT_EQ(peak.get("Flags"), QVariant(2U));
}

// A damped value is v * exp(-alpha * n), the inverse is v * exp(alpha * n), and point i of a curve
// is start * exp(-alpha * i). The last check uses alpha 1e-18 at index 2^63, where the exponent is
// about -9.2. An index taken as signed would turn the decay into growth by a factor of about
// 10,000.
TEST(DampingCurveEntry, ComputesDampedAndUndampedValuesAndCurves)
{
    // Each row names a factor and what it makes of 8 after 100 samples, of 4 taken back over 100
    // samples, and of a curve of three points from 2. For the first row these are 4, 8 and the
    // points 2, 2 * 2^-0.01 and 2 * 2^-0.02. A new entry has the factor 0 and changes nothing.
    const struct
    {
        const char *name;
        QVariant alpha;
        double damped8At100;
        double inverse4At100;
        QVector<double> curve2Of3;
    } rows[] = {
        {"half per 100 samples",
         AnalysisHalfPer100,
         4.0,
         8.0,
         {2.0, 1.9861849908740719, 1.9724654089867184}},
        {"new entry", 0.0, 8.0, 4.0, {2.0, 2.0, 2.0}},
        {"growth",
         -AnalysisHalfPer100,
         16.0,
         2.0,
         {2.0, 2.0 * std::exp(AnalysisHalfPer100), 2.0 * std::exp(2 * AnalysisHalfPer100)}},
        {"alpha as text",
         QStringLiteral("0.01"),
         8.0 * std::exp(-1.0),
         4.0 * std::exp(1.0),
         {2.0, 2.0 * std::exp(-0.01), 2.0 * std::exp(-0.02)}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const DacTdrDampingCurveInformationV1 curve = AnalysisCurve(row.alpha);
        // Opened anew for each row, so the check for the warning at the end of the loop sees this
        // row's messages only.
        Testing::LogCapture capture;
        EXPECT_DOUBLE_EQ(curve.calculateDampedValue(8.0, 100), row.damped8At100);
        EXPECT_DOUBLE_EQ(curve.calculateInverseOriginalValue(4.0, 100), row.inverse4At100);
        const QVector<double> points = curve.calculateDampingCurve(2.0, 3);
        ASSERT_EQ(points.size(), row.curve2Of3.size());
        for (int index = 0; index < points.size(); ++index)
            EXPECT_DOUBLE_EQ(points.at(index), row.curve2Of3.at(index)) << index;
        // An empty curve has two possible causes. Zero points asked for is an ordinary request,
        // and the next check makes sure that it is not reported like a factor that cannot be read.
        EXPECT_TRUE(curve.calculateDampingCurve(2.0, 0).isEmpty());
        EXPECT_FALSE(capture.contains(AnalysisCurveWarning));
    }
    // Indices past 2^63 count as positive: the value decays.
    EXPECT_LT(AnalysisCurve(1e-18).calculateDampedValue(1.0, quint64(1) << 63), 1.0);
}

// Only the curve distinguishes a factor that is no number from the factor 0: it comes back empty
// with a warning. The single-value computations take the factor as 0 and return their input
// without a word.
TEST(DampingCurveEntry, AlphaThatIsNoNumberGivesNoCurveAndAWarning)
{
    const DacTdrDampingCurveInformationV1 curve = AnalysisCurve(QStringLiteral("abc"));
    Testing::LogCapture capture;
    EXPECT_TRUE(curve.calculateDampingCurve(2.0, 5).isEmpty());
    // Must stop the test on failure, because the next line takes the first message and there might
    // be none.
    ASSERT_TRUE(capture.contains(AnalysisCurveWarning));
    EXPECT_EQ(capture.messages().first().level, Shared::Logging::WARNING);
    // Drops the warning provoked above, so that the last check speaks for the three calls that
    // follow.
    capture.clear();
    EXPECT_EQ(curve.dampingFactorAlpha(), 0.0);
    // With the factor 0 the multiplier is exp(0) = 1 exactly, so the input returns bit for bit and
    // plain equality holds.
    EXPECT_EQ(curve.calculateDampedValue(3.0, 5), 3.0);
    EXPECT_EQ(curve.calculateInverseOriginalValue(3.0, 0), 3.0);
    EXPECT_FALSE(capture.contains(AnalysisCurveWarning));
}

TEST(DampingCurveInformation, FollowsThePeaksInOrderAndRefusesASecondPeakBeforeTheFirst)
{
    // The ratio is the magnitude of the second peak over that of the first, and alpha is
    // -ln(ratio) divided by the distance. For 1.0 at 100 and -0.5 at 200 that is 0.5 and ln 2 /
    // 100; for 0.5 and 1.0 it is 2 and the negative of it. A distance of 0 or a first amplitude of
    // 0 gives a default entry.
    const struct
    {
        const char *name;
        DacPeakInformationV1 first;
        DacPeakInformationV1 second;
        double alpha;
        double ratio;
        bool warns;
    } rows[] = {
        {"half after 100", AnalysisPeak(100, 1.0), AnalysisPeak(200, -0.5), AnalysisHalfPer100, 0.5,
         false},
        {"grows", AnalysisPeak(100, 0.5), AnalysisPeak(200, 1.0), -AnalysisHalfPer100, 2.0, false},
        {"second before first", AnalysisPeak(200, 1.0), AnalysisPeak(100, 0.5), 0.0, 0.0, true},
        {"one index", AnalysisPeak(100, 1.0), AnalysisPeak(100, 0.5), 0.0, 0.0, false},
        {"no amplitude", AnalysisPeak(100, 0.0), AnalysisPeak(200, 0.5), 0.0, 0.0, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Testing::LogCapture capture;
        const DacTdrDampingCurveInformationV1 curve =
            CommonDRELM::DAC::utils::CalculateDampingCurveInformation(row.first, row.second);
        EXPECT_DOUBLE_EQ(curve.dampingFactorAlpha(), row.alpha);
        EXPECT_DOUBLE_EQ(curve.get("Ratio").toDouble(), row.ratio);
        // A ratio of 0 in the table marks the rows in which nothing is computed. Their indices
        // have to stay 0 too, so a refused pair leaves no half-filled entry.
        const bool computed = row.ratio != 0.0;
        // The curve runs from peak index to peak index. AnalysisPeak(100, ...) starts at 97 and
        // ends at 109, so taking a peak's own limits would give different numbers.
        EXPECT_EQ(curve.get("StartIndex").toULongLong(), computed ? row.first.peak() : 0);
        EXPECT_EQ(curve.get("EndIndex").toULongLong(), computed ? row.second.peak() : 0);
        // Only the wrong order of the peaks is reported. Equal indices and a missing amplitude
        // give the same default entry silently.
        EXPECT_EQ(capture.contains("CalculateDampingCurveInformation()"), row.warns);
    }
}

TEST(AnalysisStreamForms, IntervalsTakeTwentyBytesEachAfterTheCount)
{
    const Shared::DoubleInterval interval{2.5, 7.25, 0};
    const QByteArray single = AnalysisStreamBytes(interval);
    // Two doubles of 8 bytes and a third field of 4 bytes.
    EXPECT_EQ(single.size(), 20);
    QDataStream::Status status = QDataStream::Ok;
    EXPECT_EQ(AnalysisStreamRead<Shared::DoubleInterval>(single, &status), interval);

    const AnalysisIntervals three = {{0.0, 90.0, 0}, {90.0, 180.0, 1}, {180.0, 360.0, 3}};
    const QByteArray vector = AnalysisStreamBytes(three);
    // A count of 4 bytes and three intervals of 20 bytes: 4 + 60 = 64.
    EXPECT_EQ(vector.size(), 64);
    EXPECT_EQ(AnalysisStreamRead<AnalysisIntervals>(vector, &status), three);
    EXPECT_EQ(status, QDataStream::Ok);

    // Cut inside the last interval: nothing comes back, and the stream says why.
    EXPECT_TRUE(AnalysisStreamRead<AnalysisIntervals>(vector.left(60), &status).isEmpty());
    // The 60 bytes hold the count, two whole intervals and 16 of the last one's 20 bytes. The two
    // whole intervals are dropped as well, so a reader never sees a shortened list.
    EXPECT_EQ(status, QDataStream::ReadPastEnd);
}

TEST(AnalysisStreamForms, CandidatesKeepTheirStoredFieldsAndReadTheRestAsDefaults)
{
    DacAnalysisResponseV1 response; // registers the candidate types
    const AnalysisCandidate full = AnalysisFullCandidate();
    // A candidate with all fields set, followed by a default one: values left over from reading
    // the first would make the second unequal to a new candidate.
    const QVector<AnalysisCandidate> written = {full, AnalysisCandidate()};
    const QByteArray bytes = AnalysisStreamBytes(written);

    QDataStream::Status status = QDataStream::Ok;
    const auto read = AnalysisStreamRead<QVector<AnalysisCandidate>>(bytes, &status);
    EXPECT_EQ(status, QDataStream::Ok);
    ASSERT_EQ(read.size(), 2);
    EXPECT_TRUE(CandidatesEqual(read.at(0), AnalysisStoredPart(full)));
    // Together with the line above this shows that the dropped fields really return to their
    // defaults. If the reader kept them, the first comparison would fail; if CandidatesEqual()
    // ignored them, this one would.
    EXPECT_FALSE(CandidatesEqual(read.at(0), full));
    EXPECT_TRUE(CandidatesEqual(read.at(1), AnalysisCandidate()));
    // The first candidate was written with false, so the flag has been read back in both of its
    // values.
    EXPECT_TRUE(read.at(1).leadingFlag);
    QVector<SampleData> samples;
    ASSERT_TRUE(read.at(0).windowSamples.getSampleData(samples));
    ASSERT_EQ(samples.size(), 4) << "the window's samples come back";
    EXPECT_EQ(samples.at(2).value, 12);
    // Reuses the list that still holds the window's four samples. It has to be empty afterwards,
    // so the read replaces the contents even when there is nothing to read.
    ASSERT_TRUE(read.at(0).calibrationSamples.getSampleData(samples));
    EXPECT_TRUE(samples.isEmpty()) << "the calibration's are not stored";

    // Each candidate: flag (1), window (8 + 8 + 4) and its five entries' raw data.
    const qint64 entries = AnalysisStreamBytes(DataEntry(full.signalPeak)).size() +
                           AnalysisStreamBytes(DataEntry(full.reflectionPeak)).size() +
                           AnalysisStreamBytes(DataEntry(full.windowSamples)).size() +
                           AnalysisStreamBytes(DataEntry(full.dampingCurve)).size() +
                           AnalysisStreamBytes(DataEntry(full.calibrationDampingCurve)).size();
    // The entries of a default candidate take a different number of bytes from filled ones, so the
    // second candidate's size is worked out separately. Each entry is converted to DataEntry
    // first, so that the base type's stream form is the one measured.
    const AnalysisCandidate fresh;
    const qint64 freshEntries =
        AnalysisStreamBytes(DataEntry(fresh.signalPeak)).size() +
        AnalysisStreamBytes(DataEntry(fresh.reflectionPeak)).size() +
        AnalysisStreamBytes(DataEntry(fresh.windowSamples)).size() +
        AnalysisStreamBytes(DataEntry(fresh.dampingCurve)).size() +
        AnalysisStreamBytes(DataEntry(fresh.calibrationDampingCurve)).size();
    // The first 4 bytes are the count of the vector; then each candidate adds 1 for the flag, 20
    // for the window and the size of its entries. An additional stored field would change this
    // sum.
    EXPECT_EQ(bytes.size(), 4 + (1 + 20 + entries) + (1 + 20 + freshEntries));

    // Damaged in the second candidate: the whole vector is dropped.
    EXPECT_TRUE(
        AnalysisStreamRead<QVector<AnalysisCandidate>>(bytes.left(bytes.size() - 3), &status)
            .isEmpty());
    // Just the fact of a failure is checked, not its kind, since the three missing bytes belong to
    // an entry nested inside the candidate.
    EXPECT_NE(status, QDataStream::Ok);
}

TEST(AnalysisStreamForms, AVectorReadKeepsAnEarlierStreamFailure)
{
    const QByteArray bytes = AnalysisStreamBytes(AnalysisIntervals{{1.0, 2.0, 0}});
    QDataStream stream(bytes);
    // QDataStream keeps the first failure: setStatus() has no effect once the status is other than
    // Ok. The vector's operator therefore has to judge its own read apart from what was already
    // there, and leave the earlier status in place at the end.
    stream.setStatus(QDataStream::ReadCorruptData);
    // Filled beforehand with a different interval, so that the result cannot be mistaken for
    // contents that were simply left alone.
    AnalysisIntervals intervals{{5.0, 6.0, 0}};
    stream >> intervals;
    // Read despite the earlier failure, which the stream still reports.
    EXPECT_EQ(intervals, (AnalysisIntervals{{1.0, 2.0, 0}}));
    EXPECT_EQ(stream.status(), QDataStream::ReadCorruptData);
}

} // namespace
} // namespace TrastorTests
