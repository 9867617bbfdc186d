// The entries the reflection view writes and reads, against raw data stored before their names
// were named: written through the names they make the same bytes, and the stored raw data reads
// back through the names the values it holds.
#include "../../../../../domain/tests/Entries/ParserRoundTrip.h"

#include <CommonDRELM/Entries/Results/Space2D/AnalysisRequestPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/AnalysisResponsePropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisDoubleSideDataSourceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisRequestV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/DacTdrDampingCurveInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DoubleSideDataSourcePropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace ReflectionEntryKeyTests {
namespace {

namespace Space = CommonDRELM::Entries::Results::Space2D;
using CommonDRELM::ReadEntryProperty;
using CommonDRELM::WriteEntryProperty;

// Returns an empty array for a file that can't be opened as well as for an empty one. The test
// loop refuses an empty result, so a missing fixture stops the test instead of being compared.
QByteArray ReflectionFixture(const char *name)
{
    // The macro must expand to a string literal: it is joined with the folder literal at compile
    // time, and just the file name is added at run time.
    QFile file(QStringLiteral(PELLWICK_TEST_SOURCE_DIR
                              "/apps/cable-test/tests/LayoutElements/Analysis/fixtures/") +
               QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One row for one entry type. The two functions are independent: write builds a fresh entry and
// returns its bytes, read gets the bytes of the fixture and not those of write. An error that
// cancels itself out in a plain round trip therefore still shows.
struct StoredRow
{
    const char *fixture;
    std::function<QByteArray()> write;
    std::function<void(const QByteArray &)> read;
};

// A new entry type needs a fixture file and a row here. The rows set a handful of properties, but
// the written bytes are compared as a whole, so a change in how an untouched property is stored
// shows as well.
TEST(ReflectionEntryKeys, EntriesKeepTheirStoredNamesAndTypes)
{
    // Shared by the write and read functions of the request row, which capture it by reference. It
    // has to outlive the rows, as it does by being declared before them in the same function.
    const QVector<Shared::DoubleInterval> ranges{{10.0, 80.5, 0}, {190.0, 260.0, 0}};
    const std::vector<StoredRow> rows{
        {"dac_analysis_request_v1.bin",
         [&ranges] {
             namespace Names = Space::AnalysisRequestPropertyNames;
             Space::DacAnalysisRequestV1 request;
             WriteEntryProperty(request, Names::ShotDataRefs, QStringList{"shot-1", "shot-4"});
             WriteEntryProperty(request, Names::PhaseRanges, ranges);
             WriteEntryProperty(request, Names::Ratio, 25);
             WriteEntryProperty(request, Names::ReflectionDeadTime, qulonglong(140));
             return TrastorTests::WriteThroughParser(request);
         },
         [&ranges](const QByteArray &stored) {
             namespace Names = Space::AnalysisRequestPropertyNames;
             const auto request =
                 TrastorTests::ReadThroughParser<Space::DacAnalysisRequestV1>(stored);
             // A fatal assertion inside a lambda returns from that lambda alone. It guards the
             // dereferences below it, and the loop then goes on with the next row.
             ASSERT_TRUE(request);
             EXPECT_EQ(ReadEntryProperty(*request, Names::ShotDataRefs),
                       (QStringList{"shot-1", "shot-4"}));
             EXPECT_TRUE(ReadEntryProperty(*request, Names::PhaseRanges) == ranges);
             EXPECT_EQ(ReadEntryProperty(*request, Names::Ratio), 25);
             EXPECT_EQ(ReadEntryProperty(*request, Names::ReflectionDeadTime), 140u);
         }},
        {"dac_analysis_double_side_data_source_v1.bin",
         [] {
             namespace Names = Space::DoubleSideDataSourcePropertyNames;
             Space::DacAnalysisDoubleSideDataSourceV1 source;
             WriteEntryProperty(source, Names::Type, QStringLiteral("double_side_far_mode"));
             WriteEntryProperty(source, Names::Length, 1250.5);
             WriteEntryProperty(source, Names::Data, QStringList{"mapping-1", "mapping-2"});
             return TrastorTests::WriteThroughParser(source);
         },
         [](const QByteArray &stored) {
             namespace Names = Space::DoubleSideDataSourcePropertyNames;
             const auto source =
                 TrastorTests::ReadThroughParser<Space::DacAnalysisDoubleSideDataSourceV1>(stored);
             ASSERT_TRUE(source);
             EXPECT_EQ(ReadEntryProperty(*source, Names::Type),
                       QStringLiteral("double_side_far_mode"));
             EXPECT_EQ(ReadEntryProperty(*source, Names::Length), 1250.5);
             EXPECT_EQ(ReadEntryProperty(*source, Names::Data),
                       (QStringList{"mapping-1", "mapping-2"}));
         }},
        {"dac_peak_information_v1.bin",
         [] {
             Space::DacPeakInformationV1 peak;
             WriteEntryProperty(peak, Space::DacPeakPropertyNames::Peak::StartIndex, quint64(335));
             return TrastorTests::WriteThroughParser(peak);
         },
         [](const QByteArray &stored) {
             const auto peak = TrastorTests::ReadThroughParser<Space::DacPeakInformationV1>(stored);
             ASSERT_TRUE(peak);
             EXPECT_EQ(ReadEntryProperty(*peak, Space::DacPeakPropertyNames::Peak::StartIndex),
                       335u);
         }},
        {"dac_tdr_damping_curve_information_v1.bin",
         [] {
             namespace Names = Space::DacPeakPropertyNames::DampingCurve;
             Space::DacTdrDampingCurveInformationV1 curve;
             WriteEntryProperty(curve, Names::DampingFactorAlpha, 0.004);
             // The second write depends on the first: it reads 0.004 back, scales it by 1.5 and
             // replaces it, so the stored value covers reading and overwriting on a live entry.
             // The read function compares with the same product, 0.004 * 1.5, so both sides round
             // alike and an exact comparison holds.
             WriteEntryProperty(curve, Names::DampingFactorAlpha,
                                ReadEntryProperty(curve, Names::DampingFactorAlpha) * 1.5);
             return TrastorTests::WriteThroughParser(curve);
         },
         [](const QByteArray &stored) {
             const auto curve =
                 TrastorTests::ReadThroughParser<Space::DacTdrDampingCurveInformationV1>(stored);
             ASSERT_TRUE(curve);
             EXPECT_EQ(ReadEntryProperty(
                           *curve, Space::DacPeakPropertyNames::DampingCurve::DampingFactorAlpha),
                       0.004 * 1.5);
         }},
        {"dac_sample_information_v1.bin",
         [] {
             Space::SampleInformationV1 samples;
             // No property is written by name in this row. The read function expects Count 4 and
             // MaximumValue 12, which are the number and the largest of the samples 3, -7, 12 and
             // 5.
             samples.setSampleData(QVector<qint32>{3, -7, 12, 5});
             return TrastorTests::WriteThroughParser(samples);
         },
         [](const QByteArray &stored) {
             namespace Names = Space::SampleInformationPropertyNames;
             const auto samples =
                 TrastorTests::ReadThroughParser<Space::SampleInformationV1>(stored);
             ASSERT_TRUE(samples);
             EXPECT_EQ(ReadEntryProperty(*samples, Names::Count), 4u);
             // Looks at the type the raw variant holds, which a comparison of the values alone
             // need not reveal.
             EXPECT_EQ(samples->variant(Names::MaximumValue).userType(), QMetaType::Int);
             EXPECT_EQ(ReadEntryProperty(*samples, Names::MaximumValue), 12);
         }},
    };
    for (const StoredRow &row : rows) {
        SCOPED_TRACE(row.fixture);
        const QByteArray stored = ReflectionFixture(row.fixture);
        // Ends the whole test, unlike the assertions in the read functions, because an empty
        // fixture would make both checks below meaningless.
        ASSERT_FALSE(stored.isEmpty());
        // Not fatal, so that a difference in the written bytes still lets the reading of the
        // stored ones be checked.
        EXPECT_EQ(row.write(), stored);
        row.read(stored);
    }
}

} // namespace
} // namespace ReflectionEntryKeyTests
