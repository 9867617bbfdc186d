#pragma once

#include <Analysis/DacTestContent.h>
#include <Analysis/DacTestDataInformation.h>
#include <Analysis/DacTestInformation.h>

#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisResponseV1.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>

#include <Utilities/DataEntryMonitor.h>
#include <Utilities/GuiContextVisitor.h>

#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QRecursiveMutex>

#include <functional>
#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataElementInterface;
class DataEntryInterface;
class StorageInterface;
} // namespace Bramlet::AppData::Interfaces

namespace Analysis {

// The shared state of one test opened for analysis: where it lies, copies of its records, the
// volatile analysis entries named by its uuid and their monitors, whose changes become the
// signals below. Queries may come from any thread; the monitors' signals arrive in the thread
// that owns the context. The entries of a test and the loaded data of its shots are released
// by the last context of that test that goes.
class DacAnalysisContext : public QObject, public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    enum TestStatus : int { TestDataInvalid = 0, TestNotFound = 1, TestValid = 2 };
    using EntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;
    using ElementPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface>;

    DacAnalysisContext(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                       QObject *parent);
    ~DacAnalysisContext() override;

    // The description of a test status (translated).
    static QString TestStatusDescription(const int &status);

    bool loadTest(const DacTestInformation &testInformation,
                  const DacTestDataInformation &testDataInformation);

    // Names: "results", "pattern", "test_summary", "shot_pulses", "analysis_request",
    // "analysis_response", "cable".
    EntryPtr getMonitoredEntry(const QString &monitorName) const;
    ElementPtr getMonitoredElement(const QString &monitorName, const QString &elementUuid) const;

    CommonDRELM::Entries::Test::DacResultV1Ptr getResult(const QString &resultUuid) const;
    bool hasResultForShot(const QString &shotUuid) const;
    CommonDRELM::Entries::Test::DacResultV1Ptr getResultForShot(const QString &shotUuid) const;
    ElementPtr getResultElementForShot(const QString &shotUuid) const;
    CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1ConstPtr
    getAnalysisResponse(const QString &responseUuid) const;
    CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1ConstPtr
    getAnalysisResponseForShot(const QString &shotUuid) const;
    // The element of the calibration in the test file's TDR calibration entries, each waited
    // for while it loads (at most 100 ms): for worker threads. A screen awaits the elements with
    // awaitTdrCalibrationElements instead.
    ElementPtr getTdrCalibrationElement(const QString &calibrationUuid) const;
    CommonDRELM::Entries::Calibration::DacTdrCalibrationV1ConstPtr
    getTdrCalibration(const QString &calibrationUuid) const;
    // Awaits the test file's TDR calibration entries without blocking (at most 100 ms), then
    // hands done the elements of the uuids in their order, null for one no entry holds. Nothing
    // runs once the receiver is gone; call it in the receiver's thread.
    void
    awaitTdrCalibrationElements(QObject *receiver, const QStringList &calibrationUuids,
                                const std::function<void(const QList<ElementPtr> &)> &done) const;
    // The calibration the element holds; null for none.
    static CommonDRELM::Entries::Calibration::DacTdrCalibrationV1ConstPtr
    TdrCalibrationOf(const ElementPtr &element);

    // Copies taken under the mutex.
    DacTestInformation getTestInformation() const;
    DacTestDataInformation getTestDataInformation() const;
    DacTestContent getTestContent() const;
    bool isTestValid() const;
    bool isTestDataEmpty() const;

Q_SIGNALS:
    void loadStatusChanged(Utilities::DataEntryMonitor::LoadStatus loadStatus, QString entryUuid);
    void shotAdded(QString uuid);
    void shotUpdated(QString uuid);
    void resultAdded(QString shotUuid, QString resultUuid);
    void patternUpdated(QString uuid);
    void testSummaryUpdated(QString uuid);
    void analysisResponseAdded(QString shotUuid, QString analysisResponseUuid);
    void analysisRequestAdded(QString analysisRequestUuid);
    void cableUpdated(QString uuid);

private Q_SLOTS:
    void onResultAdded(QString resultUuid);
    void onAnalysisResponseAdded(QString analysisResponseUuid);
    void onCableChanged(QString cableUuid);

private:
    using MonitorPtr = std::shared_ptr<Utilities::DataEntryMonitor>;

    void monitorShotEntries();
    void monitorAnalysisEntries(const QString &testUuid);
    void monitorCableEntry();
    // The storage of the test file, looked up by its name.
    std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> testStorage() const;
    // Unloads the shots' data and removes every entry named by the test uuid.
    void releaseTestData(const QString &testUuid,
                         const DacTestDataInformation &dataInformation) const;

    mutable QRecursiveMutex mutex;
    std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> storage;
    EntryPtr testEntry;
    ElementPtr testElement;
    DacTestInformation testInformation;
    DacTestDataInformation testDataInformation;
    DacTestContent testContent;
    TestStatus testStatus = TestNotFound;
    QHash<QString, MonitorPtr> shotEntryMonitors;
    QHash<QString, MonitorPtr> monitors;
    QHash<QString, QString> resultUuidsByShot;
    QHash<QString, QString> responseUuidsByShot;
    // The test uuid this context counts as live for, once loaded.
    QString registeredTestUuid;
    bool testRegistered = false;
};

using DacAnalysisContextPtr = std::shared_ptr<DacAnalysisContext>;
using DacAnalysisContextConstPtr = std::shared_ptr<const DacAnalysisContext>;
using DacAnalysisContextConstWeakPtr = std::weak_ptr<const DacAnalysisContext>;

} // namespace Analysis

Q_DECLARE_METATYPE(Analysis::DacAnalysisContextConstWeakPtr)
