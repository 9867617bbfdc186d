// Update manifests: reading, validity and the version conditions against device attributes.
#include "Ssh/SshServerFixture.h"

#include <CommonDRELM/Devices/DeviceUpdateManifest.h>
#include <CommonDRELM/Devices/DeviceUpdateWorker.h>

#include <Testing/LogCapture.h>

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace TrastorTests {
namespace {

using CommonDRELM::Devices::DeviceUpdateManifest;

DeviceUpdateManifest ManifestFromText(const char *json, bool *ok)
{
    return DeviceUpdateManifest::ParseFromJson(QVariant::fromValue(QJsonDocument::fromJson(json)),
                                               ok);
}

TEST(DeviceUpdateManifest, ReadsConditionsFilesAndCommandsAndTellsValidity)
{
    const struct
    {
        const char *name;
        const char *json;
        bool ok;
        unsigned priority;
        QString primaryPath;
        QString primaryVersion;
        QStringList conditionPaths;
    } cases[] = {
        {"primary condition with a target version; conditions in name order",
         R"({"deviceClass":"pd","priority":3,"conditions":{
              "b":{"path":"fpga","version":"1.0","comparison":" >= "},
              "a":{"path":"software","version":"2.0","comparison":"<","primary":"TRUE",
                   "target_version":"2.1"}}})",
         true,
         3,
         "software",
         "2.1",
         {"software", "fpga"}},
        {"a JSON boolean marks no primary: the first by name is the fallback",
         R"({"deviceClass":"pd","priority":1,"conditions":{
              "b":{"path":"fpga","version":"1.5","comparison":"=","primary":true},
              "a":{"path":"software","version":"1.2","comparison":"<>"}}})",
         true,
         1,
         "software",
         "1.2",
         {"software", "fpga"}},
        {"unknown comparison",
         R"({"deviceClass":"pd","priority":1,"conditions":{
              "a":{"path":"software","version":"1.0","comparison":"=>"}}})",
         false,
         1,
         "software",
         "1.0",
         {"software"}},
        {"condition without path",
         R"({"deviceClass":"pd","priority":1,"conditions":{
              "a":{"version":"1.0","comparison":"<"}}})",
         false,
         1,
         "",
         "1.0",
         {""}},
        {"dummy needs no complete conditions",
         R"({"deviceClass":"pd","priority":1,"dummy":true,
              "conditions":{"a":{"path":"software"}}})",
         true,
         1,
         "software",
         "",
         {"software"}},
        {"no priority", R"({"deviceClass":"pd"})", false, 0, "", "", {}},
        {"no device class", R"({"priority":2})", false, 2, "", "", {}},
        {"no conditions", R"({"deviceClass":"dac","priority":1})", true, 1, "", "", {}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        bool ok = !testCase.ok;
        const auto manifest = ManifestFromText(testCase.json, &ok);
        EXPECT_EQ(ok, testCase.ok);
        EXPECT_EQ(manifest.isValid(), testCase.ok);
        EXPECT_EQ(manifest.getPriority(), testCase.priority);
        EXPECT_EQ(manifest.getPrimaryVersionPath(), testCase.primaryPath);
        EXPECT_EQ(manifest.getPrimaryVersionNumber().toString(), testCase.primaryVersion);
        QStringList paths;
        for (const auto &condition : manifest.getVersionConditions())
            paths << condition.path;
        EXPECT_EQ(paths, testCase.conditionPaths);
    }

    bool ok = false;
    const auto manifest = ManifestFromText(
        R"({"deviceClass":"dac","priority":2,"preCommands":["one",5],"postCommands":["last"],
            "copyFileDescriptions":[{"source":"a","destination":"/d/a","prepare":true},
                                    {"source":"b","destination":"/d/b"},
                                    {"source":"","destination":"/d/c"},
                                    {"source":"d"}, 7]})",
        &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(manifest.getPreCommands(), (QVector<QString>{"one", ""}));
    EXPECT_EQ(manifest.getPostCommands(), QVector<QString>{"last"});
    ASSERT_EQ(manifest.getPrepareCopyFileDescriptions().size(), 1);
    EXPECT_EQ(manifest.getPrepareCopyFileDescriptions().at(0).destination, "/d/a");
    ASSERT_EQ(manifest.getCopyFileDescriptions().size(), 1);
    EXPECT_EQ(manifest.getCopyFileDescriptions().at(0).source, "b");
    EXPECT_EQ(manifest.getInstructionCount(), 4u);
}

TEST(DeviceUpdateManifest, MalformedOrMissingFileGivesAnInvalidManifest)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString malformed = folder.filePath(QStringLiteral("broken.up"));
    ASSERT_TRUE(WriteTestFile(malformed, R"({"deviceClass":"pd","priority":)"));

    Testing::LogCapture log;
    bool ok = true;
    const auto broken =
        DeviceUpdateManifest::ParseFromJson(QVariant::fromValue(QFileInfo(malformed)), &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(broken.getDeviceClass().isEmpty());
    EXPECT_EQ(broken.getPriority(), 0xFFFFFFFFu);
    EXPECT_TRUE(log.contains(QStringLiteral("Could not parse manifest JSON format.")));

    ok = true;
    const auto missing = DeviceUpdateManifest::ParseFromJson(folder.filePath("missing.up"), &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(missing.getPriority(), 0u);
}

class DeviceUpdateManifestCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ConfigurationRepositoryLoaded());
        context = NewModulesContext(QStringLiteral("manifest"));
        context->setGuiContextByType(
            static_cast<Shared::GuiContexts::Type>(0),
            {QStringLiteral("trastor_tests"), Testing::UniqueName(QStringLiteral("root"))});
    }

    bool installVersion(const QString &version)
    {
        const QString path = ModulesPath(context, {QStringLiteral("software")});
        return AttributeExists(path) ? WriteAttribute(path, version)
                                     : CreateAttribute(path, version);
    }

    std::shared_ptr<Shared::GuiContexts::GuiContexts> context;
};

TEST_F(DeviceUpdateManifestCheck, ConditionsCompareTheInstalledVersion)
{
    const auto manifest = ManifestFromText(
        R"({"deviceClass":"pd","priority":1,"conditions":{
              "a":{"path":"software","version":"2.0","comparison":"<","primary":"true",
                   "target_version":"2.0.1"}}})",
        nullptr);
    const struct
    {
        const char *installed;
        bool applies;
    } cases[] = {{"1.9.3", true}, {"2", true},     {"2.0", false},
                 {"2.1", false},  {"v1.2", false}, {"", false}};
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.installed);
        ASSERT_TRUE(installVersion(QString::fromLatin1(testCase.installed)));
        QVersionNumber current(9);
        QVersionNumber update;
        EXPECT_EQ(manifest.checkForUpdateWithContext(context, false, current, update),
                  testCase.applies);
        EXPECT_EQ(current, QVersionNumber::fromString(QString::fromLatin1(testCase.installed)));
        EXPECT_EQ(update, QVersionNumber(2, 0, 1));
    }

    QVersionNumber current;
    QVersionNumber update;
    EXPECT_FALSE(ManifestFromText(R"({"deviceClass":"pd","priority":1})", nullptr)
                     .checkForUpdateWithContext(context, true, current, update));
}

TEST_F(DeviceUpdateManifestCheck, DummyManifestAppliesOnlyWhenDummiesAreEnabled)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("dummy.up"));
    ASSERT_TRUE(WriteTestFile(path, R"({"deviceClass":"pd","priority":1,"dummy":true,"conditions":{
                   "a":{"path":"software","version":"1.0","comparison":"<"}}})"));
    ASSERT_TRUE(installVersion(QStringLiteral("5.0")));

    DeviceUpdateManifest manifest;
    QVersionNumber current;
    QVersionNumber update;
    using CommonDRELM::Devices::DeviceUpdateWorker;
    EXPECT_FALSE(
        DeviceUpdateWorker::CheckManifestFileForUpdate(context, path, manifest, current, update));
    ASSERT_TRUE(CreateAttribute(
        JoinPath(context->getGuiContextByType(static_cast<Shared::GuiContexts::Type>(0)) +
                 QStringList{"command_line", "u", "dac-enable-dummy-updates"}),
        QString()));
    EXPECT_TRUE(
        DeviceUpdateWorker::CheckManifestFileForUpdate(context, path, manifest, current, update));
    EXPECT_TRUE(manifest.isDummy());
    EXPECT_EQ(current, QVersionNumber(5, 0));
}

} // namespace
} // namespace TrastorTests
