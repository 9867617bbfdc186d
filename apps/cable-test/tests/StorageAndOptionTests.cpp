// The measurement-storage request record of a device and the text options of series providers.
#include <DacUtils/StorageContainerRequest.h>
#include <SeriesDataProvider/utils/StringOption.h>

#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesCurveDataProvider.h>

#include <Testing/LogCapture.h>

#include <QVariant>

#include <gtest/gtest.h>

namespace PellwickDeviceTests {
namespace {

TEST(StorageContainerRequest, ValidityAndTextFollowTheStatus)
{
    using Request = DacUtils::StorageContainerRequest;
    Request fresh;
    EXPECT_TRUE(fresh.isValid());
    EXPECT_EQ(fresh.toString(), R"({"storageName":"","storageStatus":"eDeleted","storageUrl":""})");

    Request loading;
    ASSERT_TRUE(loading.setStorageUrl(QUrl::fromLocalFile("/tmp/a b.tdac")));
    loading.setStorageStatus(Request::eLoading);
    EXPECT_FALSE(loading.isValid()) << "a loading request needs a name";
    loading.setStorageName(QStringLiteral("m1"));
    EXPECT_TRUE(loading.isValid());
    EXPECT_EQ(loading.getStoragePath(), QStringLiteral("/tmp/a b.tdac"));
    EXPECT_EQ(loading.toString(), R"({"storageName":"m1","storageStatus":"eLoading,",)"
                                  R"("storageUrl":"file:///tmp/a b.tdac"})");
    loading.setStorageStatus(Request::eLoaded);
    EXPECT_EQ(loading.getStorageName(), QStringLiteral("m1"));
    loading.setStorageStatus(Request::eDeleted);
    EXPECT_TRUE(loading.getStorageName().isEmpty());
    EXPECT_FALSE(loading.getStorageUrl().isValid());
    EXPECT_TRUE(loading.isValid());

    Request outside;
    outside.setStorageStatus(Request::StorageStatus(9));
    EXPECT_FALSE(outside.isValid());
    EXPECT_TRUE(outside.toString().contains(R"("storageStatus":"unknown type")"));

    // A path that makes no valid URL is refused, and nothing changes.
    Testing::LogCapture log;
    Request create;
    EXPECT_FALSE(create.setCreateRequest(QStringLiteral("//host/file"), QStringLiteral("file")));
    EXPECT_EQ(create.getStorageStatus(), Request::eDeleted);
    EXPECT_TRUE(log.contains("StorageContainerRequest::setStorageUrl() could not set storage url"));
    EXPECT_TRUE(create.setCreateRequest(QStringLiteral("/data/m 1.tdac"), QStringLiteral("file")));
    EXPECT_EQ(create.getStorageStatus(), Request::eCreate);
    EXPECT_TRUE(create.isValid());

    EXPECT_EQ(QVariant::fromValue(DacUtils::StorageContainerRequestPtr()).toString(), QString());
    EXPECT_EQ(QVariant::fromValue(std::make_shared<Request>(fresh)).toString(), fresh.toString());
}

class OptionProvider
    : public Utilities::Diagrams::SeriesDataProvider::utils::SeriesCurveDataProvider
{
public:
    explicit OptionProvider(const QMap<QString, QVariant> &options)
        : SeriesCurveDataProvider(QStringLiteral("options"), false)
    {
        setOptions(options);
    }
    bool initializeProvider(const QMap<QString, QVariant> &) override { return true; }
    bool isValid() const override { return true; }
    quint64 getLastDataTimeStamp() const override { return 0; }
    int getDataSamples(QVector<double> &, const Shared::Diagrams::QwtRegion &) const override
    {
        return 0;
    }
    QPointF readSamplePoint(const int &, const QVector<double> &) override { return {}; }
};

TEST(SeriesProviderOptions, TextOfPresentOptionsDefaultOfMissingOnes)
{
    const OptionProvider provider(
        {{"text", QStringLiteral("abc")}, {"number", 5}, {"list", QVariantList{1, 2}}});
    const struct
    {
        const char *key;
        const char *defaultValue;
        const char *expected;
    } rows[] = {
        {"text", "x", "abc"},  {"number", "x", "5"}, {"list", "x", ""},
        {"missing", "x", "x"}, {"missing", "", ""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(SeriesDataProvider::utils::GetStringOption(provider, row.key, row.defaultValue),
                  QString::fromUtf8(row.expected))
            << row.key;
}

} // namespace
} // namespace PellwickDeviceTests
