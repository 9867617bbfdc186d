// The shot import task: requests written into the configuration, the import of a folder's pairs
// on a worker thread, the progress document and the refusal of requests that name anything but
// a folder and a storage.
#include "TaskTestSupport.h"

#include <Tasks/DacShotImportTask.h>

#include <Analysis/utils/StorageEntryHelpers.h>

#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestShotReferenceV1.h>

#include <Bramlet/AppData/Interfaces/StorageQueryInterface.h>

#include <Utilities/NotificationWrapper.h>

#include <Testing/LogCapture.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QUuid>

#include <memory>

namespace TaskTests {
namespace {

using CommonDRELM::Entries::Results::Space2D::DacRawDataV1;
using CommonDRELM::Entries::Test::ShotV1;
using CommonDRELM::Entries::Test::TestShotReferenceV1;

// Drives the shot import task with generated shot files and judges it by the progress it
// publishes, the elements it stores and the warnings it logs. A request reaches the task either as
// a value written to the load attribute or by a direct call of onImportRequest, which lets a test
// place several requests before this thread handles events. Progress comes back through a recorder
// on the progress attribute. Its reports may arrive out of order, so the tests look for documents
// in the list and do not compare sequences.
class ShotImportTaskTest : public ShotFolderTest
{
protected:
    // Both attributes exist, holding empty documents, before the recorder and the task are built
    // on them. The recorder comes before the task, so it is in place for the first document the
    // task publishes.
    void SetUp() override
    {
        ShotFolderTest::SetUp();
        for (const char *name : {"load", "progress"})
            ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), importPath(name),
                                                 QVariant::fromValue(QJsonDocument())));
        progress = std::make_unique<AttributeRecorder>(importPath("progress"));
        task = std::make_unique<Tasks::DacShotImportTask>(context);
    }
    // The task goes first because its imports still use the context and the storage that the base
    // fixture takes down last.
    void TearDown() override
    {
        task.reset();
        progress.reset();
        ShotFolderTest::TearDown();
    }

    QString importPath(const char *name) const
    {
        return modulesPath({QStringLiteral("dac"), QStringLiteral("import"), QLatin1String(name)});
    }
    // Bases listed in withoutBin get only their .tst file: such a shot is counted by the import
    // but cannot be stored. The helper returns void because the fatal ASSERT macros need that.
    void writePairs(const QStringList &bases, const QStringList &withoutBin = {})
    {
        for (const QString &base : bases) {
            ASSERT_TRUE(WriteTstFile(QDir(folder).filePath(base + ".tst"), DefaultTstValues()));
            if (!withoutBin.contains(base)) {
                // Five values are enough for an import to succeed; a file with only two is refused
                // because no reference wave can be generated from it.
                ASSERT_TRUE(WriteBinFile(QDir(folder).filePath(base + ".bin"),
                                         {0.1, -0.4, 0.3, 0.2, -0.1}));
            }
        }
    }
    // The result tells only whether the attribute was written. A request naming an unknown storage
    // returns true here as well, and its failure shows up in the log.
    bool request(const QJsonObject &object)
    {
        return Testing::WriteAttribute(AppConfig(), importPath("load"),
                                       QVariant::fromValue(QJsonDocument(object)));
    }
    QJsonObject folderRequest(const QString &testUuid) const
    {
        return {{"source_path", folder}, {"storage_name", storageName}, {"test_uuid", testUuid}};
    }
    // Every published progress document, in order.
    QList<QJsonObject> published() const
    {
        QList<QJsonObject> documents;
        for (const QVariant &value : progress->values())
            documents << value.toJsonDocument().object();
        return documents;
    }
    // The reports of the writes may arrive in another order than the writes: idle is what the
    // attribute holds once something was published.
    bool waitForIdle() const
    {
        // The attribute already holds an empty document from SetUp, so an empty value alone would
        // count as idle before the import had begun. The recorder must have seen something as
        // well. Once earlier documents are recorded, that half of the condition is met at once, so
        // a test that starts another import clears the recorder or waits for something else.
        return Testing::WaitUntil(
            [&] {
                return !published().isEmpty() &&
                       PellwickTests::Read(importPath("progress")).toJsonDocument().object() ==
                           QJsonObject();
            },
            cWaitMilliseconds);
    }
    // Gets the storage's entry for the type, creating it if there is none, and returns its active
    // elements only. Elements that were deactivated do not count.
    template<typename T> QList<ElementPtr> stored() const
    {
        return ActiveElements(Analysis::utils::getOrCreateStorageEntry<T>(
            AppData(), storage(storageName), 0, Bramlet::AppData::LoadNoData));
    }

    // Members are destroyed in reverse order, so declaring the recorder before the task keeps it
    // alive longer than the task even without TearDown.
    std::unique_ptr<AttributeRecorder> progress;
    std::unique_ptr<Tasks::DacShotImportTask> task;
};

TEST_F(ShotImportTaskTest, FolderImportCountsEveryTstFileAndStoresThePairs)
{
    // The pair "b" has no .bin file. It still counts towards the total of 3, while only "a" and
    // "c" are stored, which gives the 2 shots expected below.
    writePairs({"a", "b", "c"}, {"b"});
    // A storage without the three entries gets them before the first shot.
    QHash<QString, QPair<QString, QString>> before;
    storage(storageName)->getQueryInterface()->getDataEntriesInformation(before);
    ASSERT_TRUE(before.isEmpty());

    ASSERT_TRUE(request(folderRequest(QStringLiteral("test-1"))));
    ASSERT_TRUE(waitForIdle());
    // Idle is read from the attribute itself, so recorder reports may still be on their way at
    // that point. Three files make five documents: handled counts 0, 1, 2 and 3, then the empty
    // one.
    ASSERT_TRUE(Testing::WaitUntil([&] { return published().size() == 5; }, cWaitMilliseconds));
    // One member per running import, keyed by the worker's id, counting the ".tst" files.
    const QList<QJsonObject> documents = published();
    // The empty document can be reported first. Only one of the five is empty, so the last one
    // then carries the id. Without any key, value(0) yields an empty string and the UUID check
    // fails.
    const QString id = documents.first().isEmpty() ? documents.last().keys().value(0)
                                                   : documents.first().keys().value(0);
    EXPECT_FALSE(QUuid::fromString(id).isNull()) << qPrintable(id);
    for (int handled = 0; handled <= 3; ++handled)
        EXPECT_TRUE(documents.contains(
            QJsonObject{{id, QJsonObject{{"progress_value", handled}, {"progress_total", 3}}}}))
            << handled;
    EXPECT_TRUE(documents.contains(QJsonObject()));

    EXPECT_EQ(stored<ShotV1>().size(), 2);
    EXPECT_EQ(stored<DacRawDataV1>().size(), 2);
    // References are counted separately from shots: each of the two stored pairs must have one,
    // and it must carry the test id given in the request.
    const QList<ElementPtr> references = stored<TestShotReferenceV1>();
    ASSERT_EQ(references.size(), 2);
    for (const ElementPtr &reference : references)
        EXPECT_EQ(ElementValue<TestShotReferenceV1>(reference).get("TestRef").toString(),
                  QStringLiteral("test-1"));

    QHash<QString, QPair<QString, QString>> after;
    storage(storageName)->getQueryInterface()->getDataEntriesInformation(after);
    QStringList classifications;
    for (const auto &entry : qAsConst(after)) {
        EXPECT_EQ(entry.second, QStringLiteral("drelm"));
        classifications << entry.first;
    }
    // A QHash has no fixed iteration order, hence the sorting. Comparing whole lists also catches
    // a fourth entry or a category created twice.
    EXPECT_EQ(PellwickTests::Sorted(classifications),
              PellwickTests::Sorted(
                  {ShotV1::Category(), DacRawDataV1::Category(), TestShotReferenceV1::Category()}));
}

TEST_F(ShotImportTaskTest, FolderWithoutShotsAndMissingStorageStillFinish)
{
    Testing::LogCapture log;
    ASSERT_TRUE(request(folderRequest(QString())));
    ASSERT_TRUE(waitForIdle());
    // With no .tst file there are two documents: a count of 0 out of 0 and the empty one that ends
    // the import.
    ASSERT_TRUE(Testing::WaitUntil([&] { return published().size() == 2; }, cWaitMilliseconds));
    QList<QJsonObject> counts;
    // The member's key is a fresh id for each import, so only the value behind it is compared.
    for (const QJsonObject &document : published())
        if (!document.isEmpty())
            counts << document.begin().value().toObject();
    EXPECT_EQ(counts, (QList<QJsonObject>{{{"progress_value", 0}, {"progress_total", 0}}}));
    EXPECT_TRUE(stored<ShotV1>().isEmpty());

    // The second import needs a file to work on, since the missing storage is reported while a
    // single shot is imported.
    writePairs({"a"});
    // Without clearing, the documents of the first import would satisfy waitForIdle before the
    // second had started.
    progress->clear();
    QJsonObject missing = folderRequest(QStringLiteral("test-2"));
    missing.insert("storage_name", "no-such-storage");
    ASSERT_TRUE(request(missing));
    ASSERT_TRUE(waitForIdle());
    EXPECT_TRUE(log.contains(QStringLiteral(
        "ImportSingleShotIntoStorage() could not retrieve storage=no-such-storage")));
    EXPECT_TRUE(stored<ShotV1>().isEmpty());
}

TEST_F(ShotImportTaskTest, SecondRequestForATestIsIgnoredWhileItsImportRuns)
{
    writePairs({"a", "b"});
    const DebugLogLevel debug;
    Testing::LogCapture log;
    // Both arrive before the first import can report back to this thread.
    task->onImportRequest(QJsonDocument(folderRequest(QStringLiteral("test-1"))));
    task->onImportRequest(QJsonDocument(folderRequest(QStringLiteral("test-1"))));
    task->onImportRequest(QJsonDocument(folderRequest(QStringLiteral("test-2"))));
    EXPECT_TRUE(log.contains(QStringLiteral("DacShotImportTask::importShotsForTestFromPath() "
                                            "ignore duplicated request for test=test-1")));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            // Each running import has one member in the document, so two members prove that test-1
            // and test-2 were in progress at the same time.
            for (const QJsonObject &document : published())
                if (document.size() == 2)
                    return true;
            return false;
        },
        cWaitMilliseconds))
        << "two imports of different tests run side by side";
    ASSERT_TRUE(waitForIdle());
    // Two accepted requests with two pairs each make 4 shots; had the duplicate run as well, there
    // would be 6.
    EXPECT_EQ(stored<ShotV1>().size(), 4);

    // Accepted again once the first has finished.
    log.clear();
    task->onImportRequest(QJsonDocument(folderRequest(QStringLiteral("test-1"))));
    // Waits for the shots and not for idle: the attribute is still empty from the previous round
    // and the recorder is not, so waitForIdle could return before this import starts. The same
    // files are stored again, 4 + 2 = 6.
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return stored<ShotV1>().size() == 6; }, cWaitMilliseconds));
    EXPECT_FALSE(log.contains(QStringLiteral("ignore duplicated request")));
    ASSERT_TRUE(waitForIdle());
}

TEST_F(ShotImportTaskTest, RequestsNamingAnythingButAFolderAndAStorageAreRefused)
{
    writePairs({"a"});
    const QString file = QDir(folder).filePath(QStringLiteral("a.tst"));
    // A missing key and an empty value are told apart: no storage_name gives "without path or
    // destination", while an empty one gives "not a plain name".
    const struct
    {
        const char *name;
        QJsonObject request;
        const char *warning;
    } rows[] = {
        {"no source path", {{"storage_name", storageName}}, "without path or destination"},
        {"no storage name", {{"source_path", folder}}, "without path or destination"},
        {"missing folder",
         {{"source_path", folder + "/missing"}, {"storage_name", storageName}},
         "non-existent or non-readable path="},
        {"relative path",
         {{"source_path", "shots"}, {"storage_name", storageName}},
         "not an absolute folder path"},
        {"file instead of folder",
         {{"source_path", file}, {"storage_name", storageName}},
         "not an absolute folder path"},
        {"storage name with a path",
         {{"source_path", folder}, {"storage_name", "../other"}},
         "not a plain name"},
        {"empty storage name", {{"source_path", folder}, {"storage_name", ""}}, "not a plain name"},
        {"not a request", {}, "without path or destination"},
    };
    // A relative path resolves against the working folder: make it resolve to a real folder.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(home.path()));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A new capture for each row, so a warning from an earlier row cannot satisfy this one.
        // The refusal is logged before onImportRequest returns, so no waiting is needed.
        Testing::LogCapture log;
        task->onImportRequest(QJsonDocument(row.request));
        EXPECT_TRUE(log.contains(QLatin1String(row.warning)));
    }
    // The working folder belongs to the whole process and would otherwise leak into later tests.
    // The loop uses only EXPECT, so a failing row still reaches this line.
    QDir::setCurrent(previous);
    // Text that is no JSON object arrives as an empty request.
    Testing::LogCapture log;
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), importPath("load"), QStringLiteral("{oops")));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return log.contains(QStringLiteral("without path or destination")); },
        cWaitMilliseconds));
    // Delivers reports that are still queued, so that the empty list below means nothing was
    // published and not merely that nothing has arrived yet.
    QCoreApplication::processEvents();
    EXPECT_TRUE(published().isEmpty()) << "nothing starts";
}

TEST_F(ShotImportTaskTest, JsonTextRequestIsAccepted)
{
    writePairs({"a"});
    // Here the attribute holds a string with the JSON text, not a QJsonDocument, and the task has
    // to parse it.
    ASSERT_TRUE(Testing::WriteAttribute(
        AppConfig(), importPath("load"),
        QString::fromUtf8(QJsonDocument(folderRequest(QStringLiteral("test-3"))).toJson())));
    ASSERT_TRUE(waitForIdle());
    EXPECT_EQ(stored<ShotV1>().size(), 1);
}

TEST_F(ShotImportTaskTest, TaskDestroyedWhileImportsRunWaitsForThem)
{
    QStringList bases;
    for (int index = 0; index < 40; ++index)
        bases << QStringLiteral("shot%1").arg(index);
    writePairs(bases);
    task->onImportRequest(QJsonDocument(folderRequest(QStringLiteral("test-1"))));
    task->onImportRequest(QJsonDocument(folderRequest(QStringLiteral("test-2"))));
    // Destroying the task has to stop and wait for both imports. The count is taken straight
    // afterwards, without any wait, and must not change again.
    task.reset();
    const int shots = stored<ShotV1>().size();
    // Two imports of 40 pairs would store 80 shots if they ran to their end.
    EXPECT_LT(shots, 80) << "the imports end after their current file";
    QCoreApplication::processEvents();
    EXPECT_EQ(stored<ShotV1>().size(), shots) << "nothing runs after the task has gone";
    // Equal counts show that stopping falls between files: no shot is left without its test
    // reference.
    EXPECT_EQ(stored<TestShotReferenceV1>().size(), shots);
}

} // namespace
} // namespace TaskTests
