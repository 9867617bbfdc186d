// Entries that the module writes or reads through named keys, against raw data written before the
// names existed: written through the keys an entry makes the same bytes, and the stored raw data
// reads back through them.
#include <Devices/utils/DeviceHardwareParameter.h>

#include <CommonDRELM/DataEntryParser.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisDoubleSideDataSourceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/DacTdrDampingCurveInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DoubleSideDataSourcePropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <QDataStream>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace StoredKeySpace2D = CommonDRELM::Entries::Results::Space2D;

QByteArray StoredEntryFixture(const char *name)
{
    QFile file(QStringLiteral(PELLWICK_TEST_SOURCE_DIR "/apps/cable-test/tests/fixtures/entries/") +
               QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

template<typename T> QByteArray StoredEntryRaw(const T &entry)
{
    return CommonDRELM::DataEntryParser<T>().convertToRawData(
        std::make_shared<QVariant>(QVariant::fromValue(entry)));
}

template<typename T> T StoredEntryRead(const QByteArray &raw)
{
    const auto read = CommonDRELM::DataEntryParser<T>()
                          .convertFromRawData(raw)
                          ->template value<std::shared_ptr<T>>();
    return read ? *read : T();
}

TEST(StoredEntryKeys, DeviceSampleListKeepsItsStoredNamesAndTypes)
{
    namespace Names = StoredKeySpace2D::SampleInformationPropertyNames;
    const QByteArray stored = StoredEntryFixture("dac_sample_information_v1.bin");
    ASSERT_FALSE(stored.isEmpty());

    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    for (const qint16 value : {4, -9, 7, -2, 6})
        stream << value;
    StoredKeySpace2D::SampleInformationV1 written;
    StoredKeySpace2D::SampleInformationV1 unused;
    Devices::utils::ParseRawSampleData(bytes, QDataStream::LittleEndian, 1, written, unused);
    EXPECT_EQ(StoredEntryRaw(written), stored);

    const auto read = StoredEntryRead<StoredKeySpace2D::SampleInformationV1>(stored);
    using CommonDRELM::ReadEntryProperty;
    EXPECT_EQ(ReadEntryProperty(read, Names::Count), 5U);
    EXPECT_EQ(ReadEntryProperty(read, Names::MaximumIndex), 2U);
    EXPECT_EQ(ReadEntryProperty(read, Names::MaximumValue), 7);
    EXPECT_EQ(ReadEntryProperty(read, Names::MinimumIndex), 1U);
    EXPECT_EQ(ReadEntryProperty(read, Names::MinimumValue), -9);
    EXPECT_EQ(ReadEntryProperty(read, Names::AbsoluteMaximumIndex), 1U);
    EXPECT_EQ(ReadEntryProperty(read, Names::AbsoluteMaximumValue), 9);
    EXPECT_EQ(ReadEntryProperty(read, Names::AbsoluteMinimumIndex), 3U);
    EXPECT_EQ(ReadEntryProperty(read, Names::AbsoluteMinimumValue), 2);
    EXPECT_EQ(ReadEntryProperty(read, Names::DeviceSamples::Average), 1);
    QVector<StoredKeySpace2D::SampleData> samples;
    ASSERT_TRUE(read.getSampleData(samples));
    ASSERT_EQ(samples.size(), 5);
    EXPECT_EQ(samples.at(1).value, -9);
}

TEST(StoredEntryKeys, EntriesReadByNameKeepTheirStoredNamesAndTypes)
{
    using CommonDRELM::ReadEntryProperty;
    using CommonDRELM::WriteEntryProperty;
    namespace Curve = StoredKeySpace2D::DacPeakPropertyNames::DampingCurve;
    namespace Source = StoredKeySpace2D::DoubleSideDataSourcePropertyNames;
    const struct
    {
        const char *fixture;
        std::function<QByteArray()> write;
        std::function<void(const QByteArray &)> read;
    } rows[] = {
        {"dac_tdr_damping_curve_information_v1.bin",
         [] {
             StoredKeySpace2D::DacTdrDampingCurveInformationV1 curve;
             WriteEntryProperty(curve, Curve::Ratio, 0.5);
             WriteEntryProperty(curve, Curve::DampingFactorAlpha, 0.0125);
             WriteEntryProperty(curve, Curve::StartIndex, quint64(120));
             WriteEntryProperty(curve, Curve::EndIndex, quint64(176));
             return StoredEntryRaw(curve);
         },
         [](const QByteArray &stored) {
             const auto curve =
                 StoredEntryRead<StoredKeySpace2D::DacTdrDampingCurveInformationV1>(stored);
             EXPECT_EQ(ReadEntryProperty(curve, Curve::Ratio), 0.5);
             EXPECT_EQ(ReadEntryProperty(curve, Curve::DampingFactorAlpha), 0.0125);
             EXPECT_EQ(curve.dampingFactorAlpha(), 0.0125);
             EXPECT_EQ(ReadEntryProperty(curve, Curve::StartIndex), 120U);
             EXPECT_EQ(ReadEntryProperty(curve, Curve::EndIndex), 176U);
         }},
        {"dac_analysis_double_side_data_source_v1.bin",
         [] {
             StoredKeySpace2D::DacAnalysisDoubleSideDataSourceV1 source;
             WriteEntryProperty(source, Source::Type, QStringLiteral("double_side_far_mode"));
             WriteEntryProperty(source, Source::Length, 1250.5);
             WriteEntryProperty(source, Source::Data,
                                QStringList{QStringLiteral("entry-1"), QStringLiteral("entry-2")});
             return StoredEntryRaw(source);
         },
         [](const QByteArray &stored) {
             const auto source =
                 StoredEntryRead<StoredKeySpace2D::DacAnalysisDoubleSideDataSourceV1>(stored);
             EXPECT_EQ(ReadEntryProperty(source, Source::Type),
                       QStringLiteral("double_side_far_mode"));
             EXPECT_EQ(ReadEntryProperty(source, Source::Length), 1250.5);
             EXPECT_EQ(ReadEntryProperty(source, Source::Data),
                       (QStringList{QStringLiteral("entry-1"), QStringLiteral("entry-2")}));
         }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.fixture);
        const QByteArray stored = StoredEntryFixture(row.fixture);
        ASSERT_FALSE(stored.isEmpty());
        EXPECT_EQ(row.write(), stored);
        row.read(stored);
    }
}

} // namespace
