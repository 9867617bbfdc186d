// The calibration, test-configuration, result, progress and statistics entries: their stored
// form, their rules and how they are shown.
#include "Entries/EntryComparison.h"
#include "Entries/EntryTypeTable.h"
#include "Entries/TestEntries.h"

#include <CommonDRELM/DataEntryParser.h>
#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/DataEntryRawData.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Calibration/DacCalibrationAnalysisRequestV1.h>
#include <CommonDRELM/Entries/Calibration/DacPdCalibrationV1.h>
#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>
#include <CommonDRELM/Entries/NestedEntryDefault.h>
#include <CommonDRELM/Entries/Results/DacResultProgressV1.h>
#include <CommonDRELM/Entries/Test/ConfigurationV1.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/DacStatisticsContainerV1.h>
#include <CommonDRELM/Entries/Test/ResultValueTable.h>

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Logging/LogHandler.h>
#include <Utilities/Conversion/SpecificationLoader.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/DataElementRegistrationInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace TrastorTests {
namespace {

using CommonDRELM::DataEntry;
using CommonDRELM::DataEntryConstPtr;
using CommonDRELM::Entries::NestedEntryDefault;
using CommonDRELM::Entries::Calibration::DacCalibrationAnalysisRequestV1;
using CommonDRELM::Entries::Calibration::DacPdCalibrationV1;
using CommonDRELM::Entries::Calibration::DacTdrCalibrationV1;
using CommonDRELM::Entries::Results::DacResultProgressV1;
using CommonDRELM::Entries::Test::ConfigurationV1;
using CommonDRELM::Entries::Test::DacResultV1;
using CommonDRELM::Entries::Test::DacStatisticsContainerV1;
using CommonDRELM::Entries::Test::ResultValueKey;
using CommonDRELM::Entries::Test::ResultValueTable;
namespace ResultValues = CommonDRELM::Entries::Test::ResultValues;
namespace Analysis = CommonDRELM::Analysis;

const char *const PeakMetaType = "CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1";

QVariant Inner(const char *label, double value)
{
    return QVariant::fromValue(MakeInner(QString::fromLatin1(label), value));
}

QList<EntryTypeRow> EntryTypeRows()
{
    using P = QList<QPair<QString, QVariant>>;
    const QString empty = QStringLiteral("");
    return {
        MakeEntryTypeRow<DacCalibrationAnalysisRequestV1>(
            "{9797D707-6C05-1014-AE7E-7AA07F47A826}", "drelm_dac_calibration_analysis_request",
            "V1",
            P{{"CalibrationAnalysisSourceType", QString()},
              {"CalibrationAnalysisDestinationType", QString()},
              {"ElementUuid", QString()},
              {"DataEntryName", QString()}},
            [](DacCalibrationAnalysisRequestV1 &entry) {
                entry.setSource(Analysis::CalibrationAnalysisSourceTdr);
                entry.setDestination(Analysis::CalibrationAnalysisDestinationTdr);
                entry.setElementUuid(QStringLiteral("{0b3c9e56-61a4-4f1e-a8f0-5d2c7e9b1a22}"));
                entry.setDataEntryName(QStringLiteral("tdr calibrations"));
            }),
        MakeEntryTypeRow<DacPdCalibrationV1>(
            "{981A1445-6BF4-1014-AC87-BED17E47A826}", "drelm_dac_pd_calibration", "v1",
            P{{"CalibrationData", QVariant::fromValue(QVector<double>())},
              {"SampleRate", 0U},
              {"PdHardwareCorrection", 0.0},
              {"PdCalibration", 0.0},
              {"Gain", 0U},
              {"CalibrationStatus", QString()},
              {"SignalInputLevel", QString()},
              {"Saturation", 0.0},
              {"AbsoluteMaximumValue", 0.0},
              {"DacPeakData",
               NestedEntryDefault(("QList<" + QByteArray(PeakMetaType) + ">").constData())}},
            [](DacPdCalibrationV1 &entry) {
                entry.set("CalibrationData", QVariant::fromValue(QVector<double>{0.5, -1.25, 3}));
                // The evaluation stores the rate as a double; it stays one.
                entry.set("SampleRate", 2.5e6);
                entry.set("PdHardwareCorrection", 1.125);
                entry.set("PdCalibration", 3.5);
                entry.set("Gain", 7U);
                entry.set("CalibrationStatus", QStringLiteral("calibrated"));
                entry.set("SignalInputLevel", QStringLiteral("high"));
                entry.set("Saturation", 42.5);
                entry.set("AbsoluteMaximumValue", 0.75);
                entry.set("DacPeakData",
                          QVariant::fromValue(QList<InnerEntryV1>{MakeInner("peak", 2.0)}));
            }),
        MakeEntryTypeRow<DacTdrCalibrationV1>(
            "{D6837891-6BF4-1014-B9D9-CAD37E47A826}", "drelm_dac_tdr_calibration", "v1",
            P{{"CalibrationData",
               NestedEntryDefault("CommonDRELM::Entries::Results::Space2D::SampleInformationV1")},
              {"PdHardwareCorrection", 0.0},
              {"SampleRate", 0U},
              {"Gain", 0U},
              {"Saturation", 0.0},
              {"DampingCurve",
               NestedEntryDefault(
                   "CommonDRELM::Entries::Results::Space2D::DacTdrDampingCurveInformationV1")},
              {"DacPeakDataSignal", NestedEntryDefault(PeakMetaType)},
              {"DacPeakDataReflection", NestedEntryDefault(PeakMetaType)},
              {"Flags", 0U}},
            [](DacTdrCalibrationV1 &entry) {
                entry.set("CalibrationData", Inner("samples", 1.0));
                entry.set("PdHardwareCorrection", 0.875);
                entry.set("SampleRate", 1.0e8);
                entry.set("Gain", 12U);
                entry.set("Saturation", 12.34);
                entry.set("DampingCurve", Inner("damping", 0.5));
                entry.set("DacPeakDataSignal", Inner("signal", 3.0));
                entry.set("DacPeakDataReflection", Inner("reflection", -1.5));
                entry.setFlags(DacTdrCalibrationV1::ExtractedFromCurrentShot);
            }),
        MakeEntryTypeRow<ConfigurationV1>(
            "{F6D73779-6BF8-1014-BAEB-DDCBC11865E5}", "drelm_dac_test_config", "v1",
            P{{"CableRef", empty},
              {"LocationRef", empty},
              {"CustomerRef", empty},
              {"TesterRef", empty},
              {"ProcedureRef", empty}},
            [](ConfigurationV1 &entry) {
                entry.set("CableRef", QStringLiteral("cable-1"));
                entry.set("LocationRef", QStringLiteral("location-2"));
                entry.set("CustomerRef", QStringLiteral("customer-3"));
                entry.set("TesterRef", QStringLiteral("person-4"));
                entry.set("ProcedureRef", QStringLiteral("procedure-5"));
            }),
        MakeEntryTypeRow<DacResultV1>(
            "{D738A36D-76C2-4C43-9B2E-6000A902DF08}", "drelm_dac_shot_dac_result", "v1",
            P{{"ShotDataRef", empty},
              {"PeriodData",
               NestedEntryDefault("CommonDRELM::Entries::Results::Space2D::PeriodV1")},
              {"VoltageSamples", QVariant::fromValue(QVector<double>())},
              {"TargetVoltage", 0.0},
              {"QMax", 0.0},
              {"QNoiseLevel", 0.0},
              {"RawNoiseLevel", 0},
              {"Capacitance", 0.0},
              {"DampingFactor", 0.0},
              {"TanDeltaCable", 0.0},
              {"Frequency", 0.0},
              {"Offset", 0.0},
              {"ZeroCrossings", QVariant::fromValue(QVector<int>())}},
            [](DacResultV1 &entry) {
                entry.set("ShotDataRef", QStringLiteral("shot-17"));
                entry.set("PeriodData", Inner("period", 4.0));
                entry.set("VoltageSamples", QVariant::fromValue(QVector<double>{-2.0, 0.0, 2.5}));
                entry.set("TargetVoltage", 18.0);
                entry.set("QMax", 250.0);
                entry.set("QNoiseLevel", 12.5);
                entry.set("RawNoiseLevel", 37);
                entry.set("Capacitance", 2.5e-7);
                entry.set("DampingFactor", 0.05);
                entry.set("TanDeltaCable", 0.002);
                entry.set("Frequency", 48.5);
                entry.set("Offset", -0.25);
                entry.set("ZeroCrossings", QVariant::fromValue(QVector<int>{12, 60, 108}));
            }),
        MakeEntryTypeRow<DacResultProgressV1>(
            "{A2141312-6BFD-1014-844F-766D7F47A826}", "drelm_dac_result_progress", "v1",
            P{{"TaskId", QString()},
              {"Reference", QString()},
              {"Finished", false},
              {"ResponseUuids", QStringList()},
              {"Progress", 0.0},
              {"Details", QVariant()}},
            [](DacResultProgressV1 &entry) {
                entry.set("TaskId", QStringLiteral("ReflectionRequest"));
                entry.set("Reference", QStringLiteral("{5e1d7f0a-2f1b-4c55-8d3e-0a9c4b7e6f12}"));
                entry.set("Finished", true);
                entry.set("ResponseUuids", QStringList{"response-1", "response-2"});
                entry.set("Progress", 62.5);
                entry.set("Details", QStringList{"shot-1", "shot-2"});
            }),
        MakeEntryTypeRow<DacStatisticsContainerV1>(
            "{44E19FC7-6BF8-1014-92BF-9A157F47A826}", "drelm_dac_statistics_container", "v1",
            P{{"Average", 0.0},
              {"MinimumValue", 0.0},
              {"MaximumValue", 0.0},
              {"Samples", QVariant::fromValue(QVector<QPointF>())}},
            [](DacStatisticsContainerV1 &entry) {
                entry = DacStatisticsContainerV1::FromSamples({{0, 1}, {1, 2}, {2, 3}});
            }),
    };
}

TEST(CalibrationAndResultEntries, TypesKeepTheirStoredNamesAndPropertiesInOrder)
{
    const QStringList expectedNames = {
        "CommonDRELM::Entries::Calibration::DacCalibrationAnalysisRequestV1",
        "CommonDRELM::Entries::Calibration::DacPdCalibrationV1",
        "CommonDRELM::Entries::Calibration::DacTdrCalibrationV1",
        "CommonDRELM::Entries::Test::ConfigurationV1",
        "CommonDRELM::Entries::Test::DacResultV1",
        "CommonDRELM::Entries::Results::DacResultProgressV1",
        "CommonDRELM::Entries::Test::DacStatisticsContainerV1"};
    ExpectEntryTypes(EntryTypeRows(), expectedNames);
}

TEST(CalibrationAndResultEntries, ValuesRoundTripThroughTheParserAndAForeignGuidGivesDefaults)
{
    ExpectRoundTrips(EntryTypeRows());
}

TEST(CalibrationAndResultEntries, EveryParserIsWithTheDataRepository)
{
    const auto repository = Utilities::GetAppDataRepositoryInterface();
    ASSERT_TRUE(repository) << "the framework core is not loaded";
    CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
    const auto elements = repository->getElementRegistrationInterface();
    const auto creator = [] {
        return std::make_shared<CommonDRELM::DataEntryParser<InnerEntryV1>>();
    };
    for (const EntryTypeRow &row : EntryTypeRows()) {
        const QString key = row.category + QLatin1Char('_') + row.version;
        EXPECT_FALSE(elements->registerDataElementType(Bramlet::AppData::Custom, key, creator))
            << key.toStdString() << " has no parser yet";
    }
}

TEST(CalibrationAndResultEntries, PropertiesAreUnsearchableWithoutIconAndShowTheirNameOrCaption)
{
    const QMap<QString, QString> captions = {
        {"DacTdrCalibrationV1/SampleRate", "Samplerate"},
        {"DacTdrCalibrationV1/Gain", "Attenuation"},
        {"DacTdrCalibrationV1/Saturation", "Relative Magnitude"}};
    ExpectPlainPropertiesWithCaptions(EntryTypeRows(), captions);
}

TEST(NestedEntryDefault, GivesTheDefaultOfARegisteredTypeAndNothingForAnUnknownName)
{
    const QVariant inner = NestedEntryDefault("TrastorTests::InnerEntryV1");
    ASSERT_EQ(inner.userType(), qMetaTypeId<InnerEntryV1>());
    EXPECT_TRUE(EntriesEqual(inner.value<InnerEntryV1>(), InnerEntryV1()));

    const QVariant list = NestedEntryDefault("QList<TrastorTests::InnerEntryV1>");
    ASSERT_EQ(list.userType(), qMetaTypeId<QList<InnerEntryV1>>());
    EXPECT_TRUE(list.value<QList<InnerEntryV1>>().isEmpty());

    EXPECT_FALSE(NestedEntryDefault("TrastorTests::NoSuchEntryV1").isValid());
}

TEST(DacCalibrationAnalysisRequest, TypesConvertToTheirExactNamesAndBack)
{
    const struct
    {
        int source;
        QString name;
    } sources[] = {
        {0, QString()}, {1, "sourceShot"}, {2, "sourceTdr"}, {3, "sourcePd"}, {4, QString()}};
    for (const auto &row : sources) {
        const auto type = Analysis::CalibrationAnalysisSourceType(row.source);
        EXPECT_EQ(DacCalibrationAnalysisRequestV1::ConvertSourceTypeToString(type), row.name);
        EXPECT_EQ(DacCalibrationAnalysisRequestV1::ConvertSourceTypeToString(type).isNull(),
                  row.name.isNull());
        if (!row.name.isNull()) {
            EXPECT_EQ(DacCalibrationAnalysisRequestV1::ConvertStringToSourceType(row.name), type);
        }
    }
    const struct
    {
        int destination;
        QString name;
    } destinations[] = {
        {0, QString()}, {1, "destinationTdr"}, {2, "destinationPd"}, {3, QString()}};
    for (const auto &row : destinations) {
        const auto type = Analysis::CalibrationAnalysisDestinationType(row.destination);
        EXPECT_EQ(DacCalibrationAnalysisRequestV1::ConvertDestinationTypeToString(type), row.name);
        if (!row.name.isNull()) {
            EXPECT_EQ(DacCalibrationAnalysisRequestV1::ConvertStringToDestinationType(row.name),
                      type);
        }
    }
    for (const char *unknown : {"sourceshot", " sourceShot", "sourceShot ", "destinationTdr", ""})
        EXPECT_EQ(DacCalibrationAnalysisRequestV1::ConvertStringToSourceType(unknown), 0)
            << unknown;
    for (const char *unknown : {"DestinationPd", "destinationPd ", "sourcePd", ""})
        EXPECT_EQ(DacCalibrationAnalysisRequestV1::ConvertStringToDestinationType(unknown), 0)
            << unknown;
}

TEST(DacCalibrationAnalysisRequest, IsValidWithBothKindsAUuidAndAnEntryName)
{
    const struct
    {
        int source;
        int destination;
        const char *uuid;
        const char *entryName;
        bool valid;
    } rows[] = {
        {1, 1, "uuid", "calibrations", true},
        {2, 1, "uuid", "calibrations", true},
        {3, 2, "uuid", "x", true},
        {1, 1, "uuid", "", false},
        {1, 1, "", "calibrations", false},
        {0, 1, "uuid", "calibrations", false},
        {1, 0, "uuid", "calibrations", false},
        {4, 1, "uuid", "calibrations", false},
        {1, 3, "uuid", "calibrations", false},
    };
    for (const auto &row : rows) {
        DacCalibrationAnalysisRequestV1 request;
        EXPECT_TRUE(request.setSource(Analysis::CalibrationAnalysisSourceType(row.source)));
        EXPECT_TRUE(
            request.setDestination(Analysis::CalibrationAnalysisDestinationType(row.destination)));
        EXPECT_TRUE(request.setElementUuid(row.uuid));
        EXPECT_TRUE(request.setDataEntryName(row.entryName));
        EXPECT_EQ(request.isValid(), row.valid) << row.source << " " << row.destination << " '"
                                                << row.uuid << "' '" << row.entryName << "'";
    }

    const DacCalibrationAnalysisRequestV1 fresh;
    EXPECT_FALSE(fresh.isValid());
    EXPECT_EQ(fresh.source(), 0);
    EXPECT_EQ(fresh.destination(), 0);

    // A stored name read back exactly or not at all.
    DacCalibrationAnalysisRequestV1 request;
    request.set("CalibrationAnalysisSourceType", QStringLiteral("SourceTdr"));
    EXPECT_EQ(request.source(), 0);
    request.setSource(Analysis::CalibrationAnalysisSourceType(7));
    EXPECT_TRUE(request.get("CalibrationAnalysisSourceType").toString().isEmpty());
}

TEST(DacCalibrationAnalysisRequest, RawDataHoldsTheKindsAsTexts)
{
    DacCalibrationAnalysisRequestV1 request;
    request.setSource(Analysis::CalibrationAnalysisSourceTdr);
    request.setDestination(Analysis::CalibrationAnalysisDestinationTdr);
    const QByteArray raw = WriteThroughParser(request);
    const auto utf16 = [](const char *text) {
        QByteArray bytes;
        for (const QChar character : QString::fromLatin1(text))
            bytes.append(char(character.unicode() >> 8)).append(char(character.unicode() & 0xff));
        return bytes;
    };
    EXPECT_TRUE(raw.contains(utf16("sourceTdr")));
    EXPECT_TRUE(raw.contains(utf16("destinationTdr")));
    const auto read = ReadThroughParser<DacCalibrationAnalysisRequestV1>(raw);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->source(), Analysis::CalibrationAnalysisSourceTdr);
    EXPECT_EQ(read->destination(), Analysis::CalibrationAnalysisDestinationTdr);
}

TEST(DacPdCalibration, LiveEntriesShareTheParserOfSavedOnes)
{
    EXPECT_EQ(DacPdCalibrationV1::LiveCategory(), DacPdCalibrationV1::Category() + "_live");
    EXPECT_EQ(CommonDRELM::DataEntryParserKey<DacPdCalibrationV1>(), "drelm_dac_pd_calibration_v1");
    EXPECT_TRUE(DacPdCalibrationV1().isValid());
}

TEST(DacTdrCalibration, GainShowsAsSignedAttenuationAndSaturationAsPercent)
{
    const struct
    {
        const char *name;
        QVariant value;
        QString text;
    } rows[] = {
        {"Gain", 0U, "- 66 dB"},
        {"Gain", 1U, "- 60 dB"},
        {"Gain", 10U, "- 6 dB"},
        {"Gain", 11U, "+ 0 dB"},
        {"Gain", 12U, "+ 4 dB"},
        {"Gain", 13U, "+ 10 dB"},
        {"Gain", 15U, "+ 22 dB"},
        {"Gain", 20U, "+ 22 dB"},
        {"Gain", -4, "- 66 dB"},
        {"Gain", 12.0, "+ 4 dB"},
        {"Gain", QStringLiteral("abc"), "- 66 dB"},
        {"Saturation", 0.0, "0.0 %"},
        {"Saturation", 12.34, "12.3 %"},
        {"Saturation", 99.96, "100.0 %"},
        {"Saturation", QStringLiteral("7.25"), "7.3 %"},
        {"PdHardwareCorrection", 1.5, "1.5"},
        {"SampleRate", 2000000U, "2000000"},
        {"Flags", 3U, "3"},
    };
    for (const auto &row : rows) {
        auto entry = std::make_shared<DacTdrCalibrationV1>();
        entry->set(row.name, row.value);
        EXPECT_EQ(DacTdrCalibrationV1::FormatProperty(entry, row.name), row.text)
            << row.name << " " << row.value.toString().toStdString();
    }
    EXPECT_EQ(DacTdrCalibrationV1::FormatProperty(nullptr, "Gain"), QString());
    EXPECT_EQ(DacTdrCalibrationV1::FormatProperty(nullptr, "Saturation"), QString());
}

TEST(DacTdrCalibration, FlagsAreSingleBitsOfOneWord)
{
    using Calibration = DacTdrCalibrationV1;
    Calibration calibration;
    EXPECT_FALSE(calibration.isFlagSet(Calibration::ExtractedFromCurrentShot));
    EXPECT_TRUE(calibration.isFlagSet(Calibration::Flags(0)));

    const struct
    {
        std::function<bool(Calibration &)> step;
        uint word;
    } steps[] = {
        {[](Calibration &c) { return c.setFlag(Calibration::ExtractedFromCurrentShot, true); }, 1},
        {[](Calibration &c) { return c.setFlag(Calibration::RecalculatedFromCurrentTdr, true); },
         3},
        {[](Calibration &c) { return c.setFlag(Calibration::ExtractedFromCurrentShot, false); }, 2},
        {[](Calibration &c) { return c.setFlags(1); }, 1},
        {[](Calibration &c) { return c.setFlags(2); }, 2},
        // A word stored in another type is read through its number.
        {[](Calibration &c) { return c.set("Flags", QStringLiteral("3")); }, 3},
        {[](Calibration &c) { return c.setFlag(Calibration::RecalculatedFromCurrentTdr, false); },
         1},
        // A word that cannot be read counts as 0.
        {[](Calibration &c) { return c.set("Flags", QStringLiteral("many")); }, 0},
    };
    for (const auto &row : steps) {
        EXPECT_TRUE(row.step(calibration));
        const uint word = calibration.get("Flags").toUInt();
        EXPECT_EQ(word, row.word);
        EXPECT_EQ(calibration.isFlagSet(Calibration::ExtractedFromCurrentShot),
                  (row.word & 1U) != 0)
            << row.word;
        EXPECT_EQ(calibration.isFlagSet(Calibration::RecalculatedFromCurrentTdr),
                  (row.word & 2U) != 0)
            << row.word;
    }
    EXPECT_EQ(calibration.get("Flags").userType(), int(QMetaType::QString));
    EXPECT_TRUE(calibration.setFlag(Calibration::RecalculatedFromCurrentTdr, true));
    EXPECT_EQ(calibration.get("Flags"), QVariant(2U));
}

// Lets the test see debug messages while it lives.
struct DebugLogLevel
{
    DebugLogLevel() { Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::DEBUG); }
    ~DebugLogLevel() { Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::LOG); }
};

TEST(TestConfiguration, IsValidWithCableLocationAndTesterAndLogsWhatIsMissing)
{
    const QString prefix = "ConfigurationV1::isValid() invalid configuration detected: ";
    const struct
    {
        QVariantList references; // cable, location, customer, tester, procedure
        bool valid;
        QString message;
    } rows[] = {
        {{"", "", "", "", ""},
         false,
         "cable ref=, location ref=, customer ref=, tester ref=, procedure ref="},
        {{"c", "l", "", "t", ""}, true, {}},
        {{"c", "l", "k", "t", "p"}, true, {}},
        {{"c", "l", "k", "", "p"},
         false,
         "cable ref=c, location ref=l, customer ref=k, tester ref=, procedure ref=p"},
        {{"", "l", "k", "t", "p"},
         false,
         "cable ref=, location ref=l, customer ref=k, tester ref=t, procedure ref=p"},
        {{"c", QVariant(), "k", "t", "p"},
         false,
         "cable ref=c, location ref=, customer ref=k, tester ref=t, procedure ref=p"},
        {{7, "l", "", "t", ""}, true, {}},
    };
    const QStringList names = {"CableRef", "LocationRef", "CustomerRef", "TesterRef",
                               "ProcedureRef"};
    DebugLogLevel debug;
    for (const auto &row : rows) {
        ConfigurationV1 configuration;
        for (int index = 0; index < names.size(); ++index)
            configuration.set(names.at(index), row.references.at(index));
        Testing::LogCapture capture;
        EXPECT_EQ(configuration.isValid(), row.valid) << row.message.toStdString();
        QList<Testing::LogCapture::Message> messages;
        for (const auto &message : capture.messages())
            if (message.text.startsWith(prefix))
                messages << message;
        if (row.valid) {
            EXPECT_TRUE(messages.isEmpty()) << messages.value(0).text.toStdString();
        } else {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages.first().text, prefix + row.message);
            EXPECT_EQ(messages.first().level, Shared::Logging::DEBUG);
        }
    }
    // A default entry is judged without a message.
    Testing::LogCapture capture;
    ConfigurationV1 configuration;
    static_cast<DataEntry &>(configuration) = DataEntry();
    EXPECT_FALSE(configuration.isValid());
    EXPECT_FALSE(capture.contains(prefix));
}

QStringList ResultValueKeyNames(const QVector<ResultValueKey> &keys)
{
    QStringList names;
    for (const ResultValueKey &key : keys)
        names.append(key.name());
    return names;
}

TEST(DacResult, ResultValueTableHasItsNamesCaptionsAndFactors)
{
    const ResultValueTable &table = ResultValueTable::DacResultValues();
    EXPECT_EQ(ResultValueKeyNames(table.keys()),
              (QStringList{"Capacitance", "DampingFactor", "Frequency", "QMax", "QNoiseLevel",
                           "TanDeltaCable", "TargetVoltage"}));
    const struct
    {
        const char *name;
        const char *caption;
        double factor;
        const char *converter;
    } rows[] = {
        {"Capacitance", "Capacitance:", 1.0, "DrelmCapacitanceConversion"},
        {"DampingFactor", "Damping Factor:", 100.0, "PercentageValueConversion"},
        {"Frequency", "Frequency:", 1.0, "DrelmMeasurementFrequencyConversion"},
        {"QMax", "Charge:", 1.0, "DrelmQiecConversion"},
        {"QNoiseLevel", "Noise Level:", 1.0, "DrelmQiecConversion"},
        {"TanDeltaCable", "Tan δ Cable approx.:", 100.0, "PercentageValueConversion"},
        {"TargetVoltage", "Voltage:", 1.0, "DrelmHighVoltageConversion"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const ResultValueKey *value = table.find(row.name);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->name(), row.name);
        EXPECT_EQ(value->caption(), QString::fromUtf8(row.caption));
        EXPECT_EQ(value->displayFactor(), row.factor);
        EXPECT_EQ(value->converterName(), QString::fromLatin1(row.converter));
        EXPECT_TRUE(table.contains(*value));
    }
    // Values a result holds but does not show, and the statistics' temperature.
    for (const char *name : {"Offset", "RawNoiseLevel", "Temperature", "qmax", ""})
        EXPECT_FALSE(table.find(name)) << name;
    EXPECT_FALSE(table.contains(ResultValues::Temperature));
}

TEST(DacResult, StatisticsTableSwapsTheVoltageForTheTemperature)
{
    const ResultValueTable &statistics = ResultValueTable::DacStatistics();
    const ResultValueTable &results = ResultValueTable::DacResultValues();
    EXPECT_EQ(ResultValueKeyNames(statistics.keys()),
              (QStringList{"Capacitance", "DampingFactor", "Frequency", "QMax", "QNoiseLevel",
                           "TanDeltaCable", "Temperature"}));
    for (const ResultValueKey &quantity : statistics.keys()) {
        if (quantity == ResultValues::Temperature)
            continue;
        SCOPED_TRACE(quantity.name().toStdString());
        const ResultValueKey *result = results.find(quantity.name());
        ASSERT_TRUE(result);
        EXPECT_EQ(quantity.caption(), result->caption());
        EXPECT_EQ(quantity.displayFactor(), result->displayFactor());
        EXPECT_EQ(quantity.converterName(), result->converterName());
    }
    const ResultValueKey *temperature = statistics.find("Temperature");
    ASSERT_TRUE(temperature);
    EXPECT_EQ(temperature->caption(), "Temperature:");
    EXPECT_EQ(temperature->converterName(), "DrelmTemperatureConversion");
    EXPECT_EQ(temperature->displayFactor(), 1.0);
    EXPECT_FALSE(statistics.contains(ResultValues::TargetVoltage));
    EXPECT_FALSE(statistics.find("TargetVoltage"));
    EXPECT_TRUE(results.contains(ResultValues::TargetVoltage));
}

TEST(DacResult, TypedGettersConvertOrGiveZero)
{
    const struct
    {
        QVariant value;
        double number;
    } rows[] = {
        {48.5, 48.5},      {QStringLiteral("50"), 50.0}, {QStringLiteral("fifty"), 0.0}, {7, 7.0},
        {QVariant(), 0.0}, {QStringList{"1"}, 0.0}};
    for (const auto &row : rows) {
        DacResultV1 result;
        for (const char *name : {"Frequency", "Offset", "QMax", "TargetVoltage"})
            result.set(name, row.value);
        EXPECT_EQ(result.frequency(), row.number) << row.value.toString().toStdString();
        EXPECT_EQ(result.offset(), row.number);
        EXPECT_EQ(result.qMax(), row.number);
        EXPECT_EQ(result.targetVoltage(), row.number);
    }
    DacResultV1 result;
    EXPECT_TRUE(result.zeroCrossings().isEmpty());
    result.set("ZeroCrossings", QVariant::fromValue(QVector<int>{4, 8}));
    EXPECT_EQ(result.zeroCrossings(), (QVector<int>{4, 8}));
    result.set("ZeroCrossings", QStringLiteral("4,8"));
    EXPECT_TRUE(result.zeroCrossings().isEmpty());
}

// The application's "current_language" for the test, removed again after it.
struct CurrentLanguage
{
    explicit CurrentLanguage(const QLocale &locale)
    {
        QCoreApplication::instance()->setProperty("current_language", locale);
    }
    ~CurrentLanguage()
    {
        QCoreApplication::instance()->setProperty("current_language", QVariant());
    }
};

Shared::GuiContexts::ReaderInterface::ConstPtr NewConversionContext()
{
    return std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
        QStringList{QStringLiteral("trastor_tests"), Testing::UniqueName(QStringLiteral("units"))});
}

TEST(DacResult, ResultValuesShowScaledWithTheUnitsOfTheSuitesConversions)
{
    ASSERT_TRUE(Utilities::GetAppConfigRepositoryInterface()) << "the framework core is not loaded";
    const auto context = NewConversionContext();
    Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
        context, {QStringLiteral(TRASTOR_TEST_CONVERSIONS_DIR)});
    CurrentLanguage language(QLocale::c());

    DacResultV1 result;
    result.set("Capacitance", 2.5e-7);
    result.set("DampingFactor", 0.05);
    result.set("TanDeltaCable", 0.012);
    result.set("Frequency", 48.5);
    result.set("TargetVoltage", 18.0);
    result.set("Offset", 3.0);
    const struct
    {
        const ResultValueKey &value;
        QString text;
    } rows[] = {
        {ResultValues::Capacitance, "250.0 nF"},
        {ResultValues::DampingFactor, "5.0 %"},
        {ResultValues::TanDeltaCable, "1.2 %"},
        {ResultValues::Frequency, "48.5 Hz"},
        {ResultValues::TargetVoltage, "18.00 kV"},
        {ResultValues::QMax, "0.0 pC"},
        // A result shows no temperature.
        {ResultValues::Temperature, "n/a"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(result.resultValueText(context, row.value), row.text)
            << row.value.name().toStdString();

    // The language is the one of the moment of the call.
    CurrentLanguage german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(result.resultValueText(context, ResultValues::DampingFactor), "5,0 %");
}

TEST(DacResult, ResultValueConvertersFollowTheirOwnContextAndItsLoadedUnits)
{
    ASSERT_TRUE(Utilities::GetAppConfigRepositoryInterface()) << "the framework core is not loaded";
    CurrentLanguage language(QLocale::c());
    DacResultV1 result;
    result.set("Frequency", 48.5);

    // Asked before its units are loaded, a context gets them once they are.
    const auto late = NewConversionContext();
    const QString before = result.resultValueText(late, ResultValues::Frequency);
    EXPECT_NE(before, "48.5 Hz");
    Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
        late, {QStringLiteral(TRASTOR_TEST_CONVERSIONS_DIR)});
    EXPECT_EQ(result.resultValueText(late, ResultValues::Frequency), "48.5 Hz");

    // Another context with other units of the same name formats with its own.
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("units.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"DrelmMeasurementFrequencyConversion": {
        "unit": {"baseUnit": "Hz", "inputPrefix": "", "allowedSiPrefixes": ["k", ""]},
        "format": {"default": "0;f;3"}}})");
    file.close();
    const auto other = NewConversionContext();
    Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(other,
                                                                                  {folder.path()});
    EXPECT_EQ(result.resultValueText(other, ResultValues::Frequency), "48.500 Hz");
    EXPECT_EQ(result.resultValueText(late, ResultValues::Frequency), "48.5 Hz");

    // Units changed in their file are seen by the next call.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(R"({"DrelmMeasurementFrequencyConversion": {
        "unit": {"baseUnit": "Hz", "inputPrefix": "", "allowedSiPrefixes": ["k", ""]},
        "format": {"default": "0;f;2"}}})");
    file.close();
    EXPECT_EQ(result.resultValueText(other, ResultValues::Frequency), "48.50 Hz");
}

TEST(DacStatisticsContainer, FromSamplesWeighsEachValueByOneOverTheCount)
{
    const double largest = std::numeric_limits<double>::max();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char *name;
        QVector<QPointF> samples;
        double average;
        double minimum;
        double maximum;
    } rows[] = {
        {"empty", {}, 0.0, largest, -largest},
        {"single", {{5, 2.5}}, 2.5, 2.5, 2.5},
        {"three", {{0, 1}, {1, 2}, {2, 3}}, 2.0, 1.0, 3.0},
        // The plain sum divided by 3 would be 0.10000000000000002.
        {"three tenths", QVector<QPointF>(3, QPointF(0, 0.1)), 0.1, 0.1, 0.1},
        // The plain sum divided by 10 would be 0.1.
        {"ten tenths", QVector<QPointF>(10, QPointF(0, 0.1)), 0.10000000000000003, 0.1, 0.1},
        {"equal", QVector<QPointF>(4, QPointF(1, -7.25)), -7.25, -7.25, -7.25},
        {"nan among", {{0, 4}, {1, nan}, {2, -1}}, nan, -1.0, 4.0},
        {"all nan", {{0, nan}, {1, nan}}, nan, largest, -largest},
    };
    const auto same = [](double left, double right) {
        return (std::isnan(left) && std::isnan(right)) || left == right;
    };
    for (const auto &row : rows) {
        const DacStatisticsContainerV1 container =
            DacStatisticsContainerV1::FromSamples(row.samples);
        EXPECT_TRUE(same(container.average(), row.average))
            << row.name << " " << container.average();
        EXPECT_TRUE(same(container.minimum(), row.minimum)) << row.name;
        EXPECT_TRUE(same(container.maximum(), row.maximum)) << row.name;
        EXPECT_EQ(container.samples(), row.samples) << row.name;
        EXPECT_TRUE(container.isValid());
    }
}

TEST(DacStatisticsContainer, AddedSamplesGiveTheStatisticsOfTheWholeSeries)
{
    const QPointF first(0, 1.0);
    const QPointF second(1, 2.0);
    const QPointF third(7, -3.0);

    DacStatisticsContainerV1 fresh;
    EXPECT_EQ(fresh.average(), 0.0);
    EXPECT_EQ(fresh.minimum(), 0.0);
    EXPECT_EQ(fresh.maximum(), 0.0);
    EXPECT_TRUE(fresh.samples().isEmpty());

    DacStatisticsContainerV1 none;
    none.addSamples({});
    EXPECT_TRUE(EntriesEqual(none, DacStatisticsContainerV1::FromSamples({})));

    DacStatisticsContainerV1 one;
    one.addSamples({first});
    EXPECT_TRUE(EntriesEqual(one, DacStatisticsContainerV1::FromSamples({first})));

    DacStatisticsContainerV1 stepwise;
    stepwise.addSamples({first});
    stepwise.addSamples({second});
    EXPECT_TRUE(EntriesEqual(stepwise, DacStatisticsContainerV1::FromSamples({first, second})));

    // The weighted sum of the whole series, not a running mean, which would give 0.4.
    DacStatisticsContainerV1 tenths;
    tenths.addSamples({QPointF(0, 0.1)});
    tenths.addSamples({QPointF(1, 0.7)});
    EXPECT_TRUE(EntriesEqual(tenths, DacStatisticsContainerV1::FromSamples({{0, 0.1}, {1, 0.7}})));
    EXPECT_EQ(tenths.average(), 0.39999999999999997);
    const DacStatisticsContainerV1 copy = stepwise;
    stepwise.addSamples({third, first});
    stepwise.addSamples({});
    EXPECT_EQ(stepwise.samples(), (QVector<QPointF>{first, second, third, first}));
    EXPECT_EQ(stepwise.minimum(), -3.0);
    EXPECT_EQ(stepwise.maximum(), 2.0);
    EXPECT_DOUBLE_EQ(stepwise.average(), 0.25);
    // The copy taken before keeps its own series.
    EXPECT_EQ(copy.samples(), (QVector<QPointF>{first, second}));
    EXPECT_EQ(copy.average(), 1.5);

    DacStatisticsContainerV1 withNan = DacStatisticsContainerV1::FromSamples({first});
    withNan.addSamples({QPointF(1, std::numeric_limits<double>::quiet_NaN()), third});
    EXPECT_TRUE(std::isnan(withNan.average()));
    EXPECT_EQ(withNan.minimum(), -3.0);
    EXPECT_EQ(withNan.maximum(), 1.0);

    const double infinity = std::numeric_limits<double>::infinity();
    const struct
    {
        QVector<double> values;
        double average;
    } infinite[] = {{{1.0, infinity, 2.0}, infinity},
                    {{1.0, -infinity, 2.0}, -infinity},
                    {{1.0, infinity, -infinity}, std::numeric_limits<double>::quiet_NaN()}};
    for (const auto &row : infinite) {
        DacStatisticsContainerV1 container;
        QVector<QPointF> series;
        for (const double value : row.values) {
            series.append(QPointF(series.size(), value));
            container.addSamples({series.last()});
        }
        const double batch = DacStatisticsContainerV1::FromSamples(series).average();
        EXPECT_TRUE(std::isnan(row.average) ? std::isnan(batch) : batch == row.average);
        EXPECT_TRUE(std::isnan(row.average) ? std::isnan(container.average())
                                            : container.average() == row.average)
            << container.average();
    }

    // A series that was read back goes on from its stored samples.
    const auto read = ReadThroughParser<DacStatisticsContainerV1>(WriteThroughParser(copy));
    ASSERT_TRUE(read);
    read->addSamples({third});
    EXPECT_EQ(read->samples(), (QVector<QPointF>{first, second, third}));
    EXPECT_EQ(read->minimum(), -3.0);
    EXPECT_DOUBLE_EQ(read->average(), 0.0);
}

TEST(DacStatisticsContainer, ASeriesFedOneSampleAtATimeEqualsTheBatch)
{
    const int count = 2000;
    QVector<QPointF> series;
    series.reserve(count);
    DacStatisticsContainerV1 container;
    for (int index = 0; index < count; ++index) {
        const QPointF sample(index, 1000.0 * std::sin(index * 0.37) + index * 0.01);
        series.append(sample);
        container.addSamples({sample});
    }
    const DacStatisticsContainerV1 batch = DacStatisticsContainerV1::FromSamples(series);
    EXPECT_EQ(container.samples(), series);
    EXPECT_EQ(container.minimum(), batch.minimum());
    EXPECT_EQ(container.maximum(), batch.maximum());
    EXPECT_EQ(container.average(), batch.average());
}

} // namespace
} // namespace TrastorTests
