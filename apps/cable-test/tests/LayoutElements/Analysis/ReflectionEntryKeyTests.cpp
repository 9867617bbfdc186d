// The entries the reflection view writes and reads, against raw data stored before their names
// were named: written through the names they make the same bytes, and the stored raw data reads
// back through the names the values it holds.
#include <CommonDRELM/DataEntryParser.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace ReflectionEntryKeyTests {
namespace {

namespace Space = CommonDRELM::Entries::Results::Space2D;
using CommonDRELM::ReadEntryProperty;
using CommonDRELM::WriteEntryProperty;

QByteArray ReflectionFixture(const char *name)
{
    QFile file(QStringLiteral(PELLWICK_TEST_SOURCE_DIR
                              "/apps/cable-test/tests/LayoutElements/Analysis/fixtures/") +
               QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

template<typename T> QByteArray WriteStored(const T &entry)
{
    return CommonDRELM::DataEntryParser<T>().convertToRawData(
        std::make_shared<QVariant>(QVariant::fromValue(entry)));
}

template<typename T> std::shared_ptr<T> ReadStored(const QByteArray &raw)
{
    return CommonDRELM::DataEntryParser<T>()
        .convertFromRawData(raw)
        ->template value<std::shared_ptr<T>>();
}

struct StoredRow
{
    const char *fixture;
    std::function<QByteArray()> write;
    std::function<void(const QByteArray &)> read;
};

TEST(ReflectionEntryKeys, EntriesKeepTheirStoredNamesAndTypes)
{
    const std::vector<StoredRow> rows{
        {"dac_sample_information_v1.bin",
         [] {
             Space::SampleInformationV1 samples;
             samples.setSampleData(QVector<qint32>{3, -7, 12, 5});
             return WriteStored(samples);
         },
         [](const QByteArray &stored) {
             namespace Names = Space::SampleInformationPropertyNames;
             const auto samples = ReadStored<Space::SampleInformationV1>(stored);
             ASSERT_TRUE(samples);
             EXPECT_EQ(ReadEntryProperty(*samples, Names::Count), 4u);
             EXPECT_EQ(samples->get(Names::MaximumValue).userType(), QMetaType::Int);
             EXPECT_EQ(ReadEntryProperty(*samples, Names::MaximumValue), 12);
         }},
    };
    for (const StoredRow &row : rows) {
        SCOPED_TRACE(row.fixture);
        const QByteArray stored = ReflectionFixture(row.fixture);
        ASSERT_FALSE(stored.isEmpty());
        EXPECT_EQ(row.write(), stored);
        row.read(stored);
    }
}

} // namespace
} // namespace ReflectionEntryKeyTests
