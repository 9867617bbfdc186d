#pragma once

#include "Analysis/DacTestDataInformation.h"
#include "Analysis/DacTestInformation.h"

#include <CommonDRELM/DAC/EntryTypeInstanceInfo.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestShotReferenceV1.h>

#include <Utilities/FrameworkVisitor.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QFuture>
#include <QFutureInterface>
#include <QFutureWatcher>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QTimer>
#include <QVector>

#include <memory>
#include <optional>

namespace Bramlet::AppData::Interfaces {
class StorageInterface;
}
namespace Utilities {
class NotificationWrapper;
}

namespace Analysis {

// One measurement file opened for analysis: its storage in the data repository, its shots parsed
// on the thread pool, and then the tables of the tests it holds with their shots and time data.
// Opening a file never changes it. Lives in one thread (the GUI thread when the loader drives it);
// the accessors may be called from any thread.
class DacTestFile : public QObject, public Utilities::FrameworkVisitor
{
    Q_OBJECT

public:
    using ShotRecord =
        CommonDRELM::DAC::utils::EntryTypeInstanceInfo<CommonDRELM::Entries::Test::ShotV1>;
    using ShotRecords = QHash<QString, ShotRecord>;
    using StoragePtr = std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface>;
    // Whether the file has a test-to-shot index, and its records by element uuid.
    using References =
        QPair<bool, QHash<QString, CommonDRELM::Entries::Test::TestShotReferenceV1Ptr>>;

    // How long a storage that is still loading is waited for, polled without blocking.
    static constexpr int cStorageLoadTimeoutMs = 30000;

    explicit DacTestFile(QObject *parent = nullptr);
    ~DacTestFile() override;

    // Opens the file's storage and starts the parse. The future finishes once the tables are
    // built; it is cancelled when the file or its storage cannot be opened.
    QFuture<void> load(const QFileInfo &file);
    // Starts the parse of the open storage's shots, and beside it the read of its test-to-shot
    // index; the future's single result is the records by shot uuid, its progress counts the
    // shots parsed.
    QFuture<ShotRecords> parseShotsFromFileInBackground();

    // Takes (test uuid, shot uuid) pairs as the test-to-shot index of the file, for its loads
    // that find none stored in it. Held in memory only, until another file is loaded.
    void adoptIndex(const QVector<QPair<QString, QString>> &references);

    // What the storage found damaged in the file, and what the load could not read in it (entries
    // of unknown types, unreadable elements, tests, shots and index records that do not meet, raw
    // data that cannot be what their shots say);
    // empty while nothing was found. Findings of the storage's check that follows the opening in
    // the background come in later.
    QString getDamage() const;

    // Whether the file was found as its writer left it without closing it (a crash, a kill); it
    // is then open read-only.
    bool isLeftOpen() const;
    bool hasStorage() const;
    StoragePtr getStorage() const;
    bool hasTestShotReferences() const;
    int getTestCount() const;
    QList<DacTestInformation> getTestInformations() const;
    // A default record for a test the file does not hold.
    DacTestDataInformation getTestDataInformation(const QString &testUuid) const;
    bool hasTimeDataEntries() const;

Q_SIGNALS:
    // The storage has found damage in the open file (also after the load, by its check in the
    // background): getDamage has more to say.
    void damageChanged();

public Q_SLOTS:
    // Builds the tables from the parse result and the file's entries.
    void onParseFileInBackgroundFinished();

private:
    void onStorageLoadPoll();
    // What the load could not read in the file, with the raw-data elements found damaged.
    // Called under the mutex.
    QStringList checkFile(const References &stored, const QVector<QPair<QString, QString>> &pairs,
                          const QHash<QString, CommonDRELM::DataEntryPtr> &testsByUuid,
                          const ShotRecords &shots, const QSet<QString> &damagedRawData);
    // Ends the future that load handed out.
    void finishLoading(const bool &canceled);
    // The record of the test; added when the tables have none. Called under the mutex.
    void addTestInformation(const QString &testUuid, const QHash<QString, QString> &testEntries,
                            const QHash<QString, CommonDRELM::DataEntryPtr> &testsByUuid);

    mutable QMutex mutex;
    QFileInfo fileInfo;
    QString storageName;
    StoragePtr storage;
    QHash<QString, DacTestInformation> tests;
    QHash<QString, DacTestDataInformation> testData;
    bool testShotReferencesFound = false;
    bool leftOpen = false;
    std::optional<QVector<QPair<QString, QString>>> adoptedIndex;
    QHash<QString, QHash<QString, QStringList>> timeDataEntries;
    QStringList findings;
    std::shared_ptr<QFutureWatcher<ShotRecords>> parseWatcher;
    // The index read on the thread pool while the shots are parsed.
    std::shared_ptr<QFutureWatcher<References>> referencesWatcher;
    // The raw-data elements that the read of the index found damaged, filled by that read before
    // its future ends.
    std::shared_ptr<QSet<QString>> rawDataCheck;

    std::shared_ptr<Utilities::NotificationWrapper> damageNotification;
    QFutureInterface<void> loading;
    QTimer storageLoadPoll;
    QElapsedTimer storageLoadWait;
};

} // namespace Analysis
