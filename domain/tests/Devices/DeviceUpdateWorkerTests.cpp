// The update worker against a real OpenSSH server on 127.0.0.1: whole updates, their progress and
// the first failure that ends them.
#include "Ssh/SshServerFixture.h"

#include <CommonDRELM/Devices/DeviceUpdateWorker.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

namespace TrastorTests {
namespace {

using CommonDRELM::Devices::DeviceUpdateWorker;

QJsonObject UpdateTestCopy(const QString &source, const QString &destination, bool prepare)
{
    return {{"source", source}, {"destination", destination}, {"prepare", prepare}};
}

class DeviceUpdateWorkerTest : public SshServerTest
{
protected:
    void SetUp() override
    {
        SshServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        context = NewModulesContext(QStringLiteral("update"));
        ASSERT_TRUE(ConfigureSshDevice(context, QStringLiteral("pd"), QStringLiteral("P1")));
        ASSERT_TRUE(CreateAttribute(ModulesPath(context, {"pd", "devices", "P1", "software"}),
                                    QStringLiteral("1.0")));
        device = server.folder() + QStringLiteral("/device");
        local = server.folder() + QStringLiteral("/local");
        ASSERT_TRUE(QDir().mkpath(device) && QDir().mkpath(local));
        for (const char *name : {"prep.bin", "main1.bin", "main2.bin"})
            ASSERT_TRUE(WriteTestFile(local + "/" + name, QByteArray(name).repeated(100)));
    }

    // A manifest for the device's software below 2.0 that installs 2.0, written next to the
    // server's files.
    QString writeManifest(const QJsonArray &files, const QStringList &pre, const QStringList &post)
    {
        const QJsonObject manifest{
            {"deviceClass", "pd"},
            {"priority", 1},
            {"conditions", QJsonObject{{"software", QJsonObject{{"path", "software"},
                                                                {"version", "2.0"},
                                                                {"comparison", "<"},
                                                                {"primary", "true"}}}}},
            {"copyFileDescriptions", files},
            {"preCommands", QJsonArray::fromStringList(pre)},
            {"postCommands", QJsonArray::fromStringList(post)}};
        const QString path = server.folder() + QStringLiteral("/update.up");
        EXPECT_TRUE(WriteTestFile(path, QJsonDocument(manifest).toJson()));
        return path;
    }

    std::unique_ptr<DeviceUpdateWorker> worker() const
    {
        auto made = std::make_unique<DeviceUpdateWorker>(context, QStringLiteral("pd"),
                                                         QStringLiteral("P1"));
        made->createSshConnection(server.clientKeys().publicKey, server.clientKeys().privateKey,
                                  SshServer::userName(), server.port());
        return made;
    }

    static QList<int> progress(const QSignalSpy &spy)
    {
        QList<int> values;
        for (const auto &arguments : spy)
            values << arguments.at(0).toInt();
        return values;
    }

    std::shared_ptr<Shared::GuiContexts::GuiContexts> context;
    QString device;
    QString local;
};

TEST_F(DeviceUpdateWorkerTest, WholeUpdateCopiesFilesAndRunsPreAndPostCommands)
{
    const QString path = writeManifest(
        {UpdateTestCopy(local + "/prep.bin", device + "/stage/prep.bin", true),
         UpdateTestCopy(local + "/main1.bin", device + "/main1.bin", false),
         UpdateTestCopy(local + "/main2.bin", device + "/lib/main2.bin", false)},
        {// The prepare file is there before the pre commands run.
         QStringLiteral("test -f %1/stage/prep.bin && echo '##!4' && echo '##?2'").arg(device),
         QStringLiteral("echo pre > %1/pre.txt").arg(device)},
        {// The main files are there before the post commands run.
         QStringLiteral("cat %1/main1.bin %1/lib/main2.bin > %1/post.txt; echo '##!2'; "
                        "echo '##?2'")
             .arg(device)});
    auto updater = worker();
    QSignalSpy checked(updater.get(), &DeviceUpdateWorker::checkForUpdateCompleted);
    QSignalSpy started(updater.get(), &DeviceUpdateWorker::startedUpdate);
    QSignalSpy finished(updater.get(), &DeviceUpdateWorker::finishedUpdate);
    QSignalSpy percent(updater.get(), &DeviceUpdateWorker::updateProgressChanged);
    QSignalSpy preOutput(updater.get(), &DeviceUpdateWorker::preCommandExecuted);
    QSignalSpy sentFiles(updater.get(), &DeviceUpdateWorker::sendFilesExecuted);

    EXPECT_TRUE(updater->update(path, false));

    const QString canonical = QFileInfo(path).canonicalFilePath();
    ASSERT_EQ(checked.size(), 1);
    EXPECT_EQ(checked.at(0).at(0).toString(), canonical);
    EXPECT_EQ(checked.at(0).at(1).value<QVersionNumber>(), QVersionNumber(1, 0));
    EXPECT_EQ(checked.at(0).at(2).value<QVersionNumber>(), QVersionNumber(2, 0));
    EXPECT_TRUE(checked.at(0).at(3).toBool());
    ASSERT_EQ(started.size(), 1);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    EXPECT_TRUE(finished.at(0).at(3).toString().isEmpty());

    EXPECT_EQ(ReadTestFile(device + "/stage/prep.bin"), ReadTestFile(local + "/prep.bin"));
    EXPECT_EQ(ReadTestFile(device + "/pre.txt"), QByteArrayLiteral("pre\n"));
    EXPECT_EQ(ReadTestFile(device + "/post.txt"),
              ReadTestFile(local + "/main1.bin") + ReadTestFile(local + "/main2.bin"));
    ASSERT_EQ(sentFiles.size(), 2);
    EXPECT_EQ(sentFiles.at(1).at(0).value<QVector<QString>>(),
              (QVector<QString>{"success", "success"}));
    EXPECT_FALSE(preOutput.isEmpty());
    // Prepare file 25; first pre command 25 + ceil(2/4 x 13) = 32; main files 63 and 75; the
    // post command's ##?2 of ##!2: 75 + 25 = 100.
    EXPECT_EQ(progress(percent), (QList<int>{25, 32, 63, 75, 100}));

    // A second run on the same worker uses the connection that is still logged in.
    ASSERT_TRUE(WriteAttribute(ModulesPath(context, {"pd", "devices", "P1", "software"}),
                               QStringLiteral("1.5")));
    EXPECT_TRUE(updater->update(path, false));
    EXPECT_EQ(started.size(), 2);
}

TEST_F(DeviceUpdateWorkerTest, CommandSlicesAreRoundedUpAndNotClamped)
{
    // Three post commands own rounded-up slices of 9: the last one's end lies at 102.
    const QString done = QStringLiteral("echo '##!1'; echo '##?1'");
    const QString path = writeManifest({}, {}, {done, done, done});
    auto updater = worker();
    QSignalSpy percent(updater.get(), &DeviceUpdateWorker::updateProgressChanged);
    EXPECT_TRUE(updater->update(path, false));
    // The prepare and main file steps announce no files; each command ends its own slice.
    EXPECT_EQ(progress(percent), (QList<int>{84, 93, 102}));
}

TEST_F(DeviceUpdateWorkerTest, FirstFailureEndsTheUpdateAndIsReported)
{
    ASSERT_TRUE(WriteTestFile(device + "/blocker", "file, not folder"));
    const struct
    {
        const char *name;
        QJsonArray files;
        QStringList pre;
        QString failure;
        QList<int> progress;
    } cases[] = {
        {"second main file cannot be copied",
         {UpdateTestCopy(local + "/main1.bin", device + "/main1.bin", false),
          UpdateTestCopy(local + "/main2.bin", device + "/blocker/main2.bin", false)},
         {},
         "copying " + local + "/main2.bin to " + device + "/blocker/main2.bin failed",
         {63}},
        {"pre command fails",
         {UpdateTestCopy(local + "/main1.bin", device + "/main1.bin", false)},
         {QStringLiteral("echo '##!1'; exit 2"), QStringLiteral("touch %1/never").arg(device)},
         "command 'echo '##!1'; exit 2' failed",
         {}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        QFile::remove(device + "/main1.bin");
        QFile::remove(device + "/post.txt");
        const QString path = writeManifest(testCase.files, testCase.pre,
                                           {QStringLiteral("echo post > %1/post.txt").arg(device)});
        auto updater = worker();
        QSignalSpy finished(updater.get(), &DeviceUpdateWorker::finishedUpdate);
        QSignalSpy postCommands(updater.get(), &DeviceUpdateWorker::postCommandsExecuted);
        QSignalSpy percent(updater.get(), &DeviceUpdateWorker::updateProgressChanged);
        QSignalSpy sentFiles(updater.get(), &DeviceUpdateWorker::sendFilesExecuted);

        EXPECT_FALSE(updater->update(path, false));
        ASSERT_EQ(finished.size(), 1);
        EXPECT_FALSE(finished.at(0).at(0).toBool());
        EXPECT_EQ(finished.at(0).at(3).toString(), testCase.failure);
        EXPECT_TRUE(postCommands.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(device + "/post.txt"));
        EXPECT_FALSE(QFileInfo::exists(device + "/never"));
        EXPECT_EQ(progress(percent), testCase.progress);
        if (!testCase.pre.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(device + "/main1.bin"));
        } else {
            EXPECT_EQ(sentFiles.last().at(0).value<QVector<QString>>(),
                      (QVector<QString>{"success", "failed"}));
        }
    }
}

TEST_F(DeviceUpdateWorkerTest, UpdateThatDoesNotApplyRunsOnlyWhenForced)
{
    ASSERT_TRUE(WriteAttribute(ModulesPath(context, {"pd", "devices", "P1", "software"}),
                               QStringLiteral("3.0")));
    const QString path = writeManifest({}, {QStringLiteral("touch %1/forced").arg(device)}, {});
    auto updater = worker();
    QSignalSpy started(updater.get(), &DeviceUpdateWorker::checkForUpdateStarted);
    QSignalSpy completed(updater.get(), &DeviceUpdateWorker::checkForUpdateCompleted);
    QSignalSpy finished(updater.get(), &DeviceUpdateWorker::finishedUpdate);
    EXPECT_FALSE(updater->update(path, false));
    EXPECT_EQ(started.size(), 1);
    ASSERT_EQ(completed.size(), 1);
    EXPECT_FALSE(completed.at(0).at(3).toBool());
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(device + "/forced"));

    EXPECT_TRUE(updater->update(path, true));
    EXPECT_EQ(finished.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(device + "/forced"));

    // A login that fails ends the update with its failure.
    auto refused =
        std::make_unique<DeviceUpdateWorker>(context, QStringLiteral("pd"), QStringLiteral("P1"));
    refused->createSshConnection(server.clientKeys().publicKey, QString(), SshServer::userName(),
                                 server.port());
    QSignalSpy refusedFinished(refused.get(), &DeviceUpdateWorker::finishedUpdate);
    EXPECT_FALSE(refused->update(path, true));
    ASSERT_EQ(refusedFinished.size(), 1);
    EXPECT_EQ(refusedFinished.at(0).at(3).toString(), QStringLiteral("login to the device failed"));

    // A forced update whose file is gone runs an empty manifest: it copies and runs nothing,
    // and its signals name an empty path.
    ASSERT_TRUE(QFile::remove(path));
    QFile::remove(device + "/forced");
    QSignalSpy goneStarted(updater.get(), &DeviceUpdateWorker::startedUpdate);
    QSignalSpy goneFinished(updater.get(), &DeviceUpdateWorker::finishedUpdate);
    EXPECT_TRUE(updater->update(path, true));
    ASSERT_EQ(goneStarted.size(), 1);
    EXPECT_TRUE(goneStarted.at(0).at(0).toString().isEmpty());
    ASSERT_EQ(goneFinished.size(), 1);
    EXPECT_TRUE(goneFinished.at(0).at(0).toBool());
    EXPECT_TRUE(goneFinished.at(0).at(1).toString().isEmpty());
    EXPECT_TRUE(goneFinished.at(0).at(3).toString().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(device + "/forced"));
}

} // namespace
} // namespace TrastorTests
