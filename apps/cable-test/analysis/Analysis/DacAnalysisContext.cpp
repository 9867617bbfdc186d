/*
 * Opens one test and keeps its shots, results, responses and cable under observation for the views
 * and calculators. loadTest resolves storage, entry and element in turn, derives a status and then
 * starts the monitors. Monitor signals for results and responses arrive in slots that index them
 * by shot uuid before passing them on, and the per-shot getters follow that index back to the
 * monitored element. A process-wide count of contexts per test uuid decides when the test's data
 * is released. Members are guarded by one mutex that nested calls take again, so it has to be
 * recursive.
 */
#include "DacAnalysisContext.h"

#include "utils/ReferencedEntry.h"
#include "utils/ShotSignalUtilities.h"

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisRequestV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DisplayedPeriodV1.h>
#include <CommonDRELM/Entries/Results/Space3D/PatternV1.h>
#include <CommonDRELM/Entries/Test/DacTestSummaryV1.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>

#include <Utilities/FrameworkVisitor.h>

#include <QCoreApplication>
#include <QMutex>

namespace TestNames = CommonDRELM::Entries::Test::TestPropertyNames;

namespace Analysis {

namespace {

using CommonDRELM::Entries::Calibration::DacTdrCalibrationV1;
using CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1;
using CommonDRELM::Entries::Test::DacResultV1;

// Deferred deletion: monitors take queued deliveries in their thread.
std::shared_ptr<Utilities::DataEntryMonitor> NewAnalysisMonitor(const QString &name)
{
    return std::shared_ptr<Utilities::DataEntryMonitor>(
        new Utilities::DataEntryMonitor(name),
        [](Utilities::DataEntryMonitor *monitor) { monitor->deleteLater(); });
}

// The element's value as the shared pointer type: the pointer it holds or converts to, or a
// copy of the entry value it holds.
template<typename Pointer, typename Value>
Pointer ParsedAnalysisValue(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> &element)
{
    // A missing element and an element without parsed data both end as null here, so callers need
    // only one null check.
    const auto value = element ? element->getQueryInterface()->getParsedData() : nullptr;
    if (!value || !value->isValid())
        return nullptr;
    // A convertible value can still hold a null pointer. In that case control falls through to the
    // value check below instead of returning the null at once.
    if (value->canConvert<Pointer>())
        if (Pointer pointer = value->value<Pointer>())
            return pointer;
    // Only an exact type match is copied. The result is then a separate object, so it does not
    // follow later changes of the element.
    if (value->userType() == qMetaTypeId<Value>())
        return std::make_shared<Value>(value->value<Value>());
    return nullptr;
}

// How many live contexts hold each test uuid: the entries of a test go with the last of them.
QMutex &LiveAnalysisContextsMutex()
{
    // A function-local static is built on first use, and its initialisation is thread-safe, so no
    // order of static construction matters.
    static QMutex mutex;
    return mutex;
}

// The caller must hold LiveAnalysisContextsMutex for as long as it uses the returned reference, as
// the map itself has no lock.
QHash<QString, int> &LiveAnalysisContexts()
{
    static QHash<QString, int> contexts;
    return contexts;
}

void AddLiveAnalysisContext(const QString &testUuid)
{
    QMutexLocker locker(&LiveAnalysisContextsMutex());
    // The index operator inserts 0 for a new uuid, so the first context of a test brings its count
    // to 1.
    ++LiveAnalysisContexts()[testUuid];
}

// True when this was the last live context of the test.
bool RemoveLiveAnalysisContext(const QString &testUuid)
{
    QMutexLocker locker(&LiveAnalysisContextsMutex());
    auto &contexts = LiveAnalysisContexts();
    const auto found = contexts.find(testUuid);
    // An unknown uuid reports false, so the caller releases nothing for a test that was never
    // counted.
    if (found == contexts.end())
        return false;
    // With two contexts on one test, the first removal takes 2 to 1 and returns false. The second
    // takes 1 to 0, erases the key and returns true.
    if (--found.value() > 0)
        return false;
    contexts.erase(found);
    return true;
}

// One row of the table in monitorAnalysisEntries. monitorName is also the key that
// getMonitoredEntry looks up. Classification and category are kept apart because the pattern and
// shot_pulses rows use a classification of their own.
struct AnalysisEntrySpec
{
    const char *monitorName;
    QString classification;
    QString category;
    QString version;
    int capacity;
};

} // namespace

DacAnalysisContext::DacAnalysisContext(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                       QObject *parent)
    : QObject(parent), Utilities::GuiContextVisitor(reader)
{
    // An opened test's shots are read from its file, each as its views and calculators need it.
    utils::ReturnFreedShotBlocks();
}

DacAnalysisContext::~DacAnalysisContext()
{
    // The test is released only if no other context still counts it. This has to happen while
    // testDataInformation is intact, because the shots to unload are taken from it.
    QMutexLocker locker(&mutex);
    if (testRegistered && RemoveLiveAnalysisContext(registeredTestUuid))
        releaseTestData(registeredTestUuid, testDataInformation);
    // Clearing drops the references held here. When the last one goes, the deleter only schedules
    // the deletion, which then happens in the monitor's own thread.
    monitors.clear();
    shotEntryMonitors.clear();
}

// A status outside the three known values gives an empty string, so callers can tell it from a
// real message.
QString DacAnalysisContext::TestStatusDescription(const int &status)
{
    switch (status) {
    case TestDataInvalid:
        return QCoreApplication::translate("Analysis::DacAnalysisContext",
                                           "The test data is invalid!");
    case TestNotFound:
        return QCoreApplication::translate("Analysis::DacAnalysisContext",
                                           "The specified test could not be found!");
    case TestValid:
        return QCoreApplication::translate("Analysis::DacAnalysisContext", "The test is valid.");
    default:
        return QString();
    }
}

bool DacAnalysisContext::loadTest(const DacTestInformation &information,
                                  const DacTestDataInformation &dataInformation)
{
    // Held to the end, so other threads never see a half-loaded test. The monitor functions called
    // below rely on it, and isTestValid takes it a second time.
    QMutexLocker locker(&mutex);
    // 1. Reset; a test loaded before is let go of.
    if (testRegistered && registeredTestUuid != information.getTestUuid()) {
        // Runs before the reset below, because releaseTestData needs the shot list of the old
        // test. Loading the same test again skips this block and keeps its data and its count.
        if (RemoveLiveAnalysisContext(registeredTestUuid))
            releaseTestData(registeredTestUuid, testDataInformation);
        testRegistered = false;
    }
    testStatus = TestNotFound;
    storage.reset();
    testEntry.reset();
    testElement.reset();
    testInformation = DacTestInformation();
    testDataInformation = DacTestDataInformation();
    testContent = DacTestContent();
    shotEntryMonitors.clear();

    // 2.-4. Storage, test entry and test element.
    const auto appData = getAppData();
    // Each lookup runs only if the one before it succeeded. A failure leaves the later members
    // null, and a null testElement makes step 6 report TestNotFound.
    if (appData)
        storage = appData->getStorageInterface()->getStorage(information.getStorageName());
    if (storage)
        testEntry =
            appData->getDataEntryInterface()->getDataEntryByUuid(information.getTestEntryUuid());
    if (testEntry)
        testElement =
            testEntry->getQueryInterface()->getDataElementByUuid(information.getTestUuid());

    // 5. Copies and master data.
    testInformation = information;
    testDataInformation = dataInformation;
    // Built from the member assigned above, so information and content describe the same test.
    testContent = DacTestContent(testInformation);

    // 6. Status.
    if (testElement && !testInformation.isIncomplete())
        testStatus = testInformation.getTestEntry() ? TestValid : TestDataInvalid;
    else
        testStatus = TestNotFound;

    const QString testUuid = testInformation.getTestUuid();
    // Registration does not depend on the status, so a test that turned out invalid is counted and
    // released like a valid one. A reload of the same test finds the flag set and is not counted
    // twice.
    if (!testRegistered) {
        AddLiveAnalysisContext(testUuid);
        registeredTestUuid = testUuid;
        testRegistered = true;
    }

    // 7.-9. Monitors.
    monitorShotEntries();
    // The monitors are set up for an invalid test too; only the return value tells the caller
    // about the status.
    monitorAnalysisEntries(testUuid);
    monitorCableEntry();
    return isTestValid();
}

// Expects the caller to hold the mutex and to have emptied shotEntryMonitors, as loadTest does.
// Each shot entry gets its own monitor.
void DacAnalysisContext::monitorShotEntries()
{
    for (const QString &entryUuid : testDataInformation.getShotEntryUuids()) {
        const MonitorPtr monitor = NewAnalysisMonitor(QString());
        // loadStatusChanged carries no entry uuid, so the lambda adds it. It is captured by value
        // because the loop variable is gone when the signal arrives.
        connect(monitor.get(), &Utilities::DataEntryMonitor::loadStatusChanged, this,
                [this, entryUuid](const Utilities::DataEntryMonitor::LoadStatus &status) {
                    Q_EMIT loadStatusChanged(status, entryUuid);
                });
        connect(monitor.get(), &Utilities::DataEntryMonitor::elementAdded, this,
                &DacAnalysisContext::shotAdded);
        connect(monitor.get(), &Utilities::DataEntryMonitor::elementUpdated, this,
                &DacAnalysisContext::shotUpdated);
        monitor->initializeEntryMonitor(entryUuid, Utilities::DataEntryMonitor::Callback());
        // The map holds the reference that keeps the monitor alive after this iteration; clearing
        // the map in loadTest ends the observation.
        shotEntryMonitors.insert(entryUuid, monitor);
    }
}

// Creates one entry and one monitor per table row, all tied to testUuid. The caller must hold the
// mutex, since monitors is changed here.
void DacAnalysisContext::monitorAnalysisEntries(const QString &testUuid)
{
    using namespace CommonDRELM::Entries;
    const AnalysisEntrySpec specs[] = {
        {"results", Test::DacResultV1::Category(), Test::DacResultV1::Category(),
         Test::DacResultV1::Version(), 0},
        {"pattern", QStringLiteral("drelm_dac_pattern"), Results::Space3D::PatternV1::Category(),
         Results::Space3D::PatternV1::Version(), 1},
        {"test_summary", Test::DacTestSummaryV1::Category(), Test::DacTestSummaryV1::Category(),
         Test::DacTestSummaryV1::Version(), 1},
        {"shot_pulses", QStringLiteral("drelm_dac_shot_pulses"),
         Results::Space2D::DisplayedPeriodV1::Category(),
         Results::Space2D::DisplayedPeriodV1::Version(), 1},
        {"analysis_request", Results::Space2D::DacAnalysisRequestV1::Category(),
         Results::Space2D::DacAnalysisRequestV1::Category(),
         Results::Space2D::DacAnalysisRequestV1::Version(), 1},
        {"analysis_response", DacAnalysisResponseV1::Category(), DacAnalysisResponseV1::Category(),
         DacAnalysisResponseV1::Version(), 0},
    };
    for (const AnalysisEntrySpec &spec : specs) {
        const QString name = QString::fromLatin1(spec.monitorName);
        // The third argument joins category and version with an underscore, so a category "a" of
        // version "b" becomes "a_b". testUuid is the same key by which releaseTestData later finds
        // the entries to remove.
        const EntryPtr entry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
            spec.classification, Bramlet::AppData::CategoryType(1),
            QStringLiteral("%1_%2").arg(spec.category, spec.version), testUuid, QString(),
            Bramlet::AppData::PersistenceType(2), spec.capacity);
        const MonitorPtr monitor = NewAnalysisMonitor(name);
        // Replaces the monitor a previously loaded test had under this name. It is stored before
        // the entry is checked, so the name is present even if no entry could be created.
        monitors.insert(name, monitor);
        if (entry)
            monitor->initializeEntryMonitor(entry, Utilities::DataEntryMonitor::Callback());
        // Additions and updates go to the same target, so onResultAdded and
        // onAnalysisResponseAdded also run when an existing element changes. Capturing by
        // reference is fine because the lambda is only called within this iteration.
        const auto forward = [&](void (DacAnalysisContext::*target)(QString)) {
            connect(monitor.get(), &Utilities::DataEntryMonitor::elementAdded, this, target);
            connect(monitor.get(), &Utilities::DataEntryMonitor::elementUpdated, this, target);
        };
        // shot_pulses has no branch here: its entry is monitored and can be fetched by name, but
        // its changes are not forwarded.
        if (name == QLatin1String("results"))
            forward(&DacAnalysisContext::onResultAdded);
        else if (name == QLatin1String("pattern"))
            forward(&DacAnalysisContext::patternUpdated);
        else if (name == QLatin1String("test_summary"))
            forward(&DacAnalysisContext::testSummaryUpdated);
        else if (name == QLatin1String("analysis_request"))
            forward(&DacAnalysisContext::analysisRequestAdded);
        else if (name == QLatin1String("analysis_response"))
            forward(&DacAnalysisContext::onAnalysisResponseAdded);
    }
}

void DacAnalysisContext::monitorCableEntry()
{
    // Stored and connected before the cable is looked up, so the monitor exists under its name
    // even when the test refers to no cable.
    const MonitorPtr monitor = NewAnalysisMonitor(QStringLiteral("cable"));
    monitors.insert(QStringLiteral("cable"), monitor);
    connect(monitor.get(), &Utilities::DataEntryMonitor::elementUpdated, this,
            &DacAnalysisContext::onCableChanged);
    const QString cableUuid = utils::ReferencedElementUuid(
        testInformation.getTestEntry().get(),
        {TestNames::Configuration.name(), TestNames::References::CableRef.name()});
    // Without a storage or a cable reference there is nothing to follow, and the monitor stays
    // without an entry.
    if (!storage || cableUuid.isEmpty())
        return;
    const auto appData = Utilities::FrameworkVisitor().getAppData();
    // The file's cable entries may still be loading: the monitor follows the cable once they are
    // there, unless the context has gone meanwhile.
    CommonDRELM::DAC::utils::AwaitDataEntries(
        this, appData ? appData->getDataEntryInterface() : nullptr, storage,
        CommonDRELM::DAC::utils::GetDataEntryUuidsFromStorageByClassificationName(
            storage, CommonDRELM::Entries::Cable::CableV1::Category(),
            CommonDRELM::StorageEntryName),
        0, Bramlet::AppData::LoadData,
        [monitor, cableUuid](const QList<EntryPtr> &cableEntries, bool) {
            // Only the entry is wanted, hence the null element argument. If no loaded entry holds
            // the cable, the monitor is left as it is. The captured shared pointer keeps the
            // monitor alive until this callback is dropped.
            if (const EntryPtr cableEntry =
                    utils::EntryHoldingElement(cableEntries, cableUuid, nullptr))
                monitor->initializeEntryMonitor(cableEntry,
                                                Utilities::DataEntryMonitor::Callback());
        });
}

// Frees a test in two steps: it unloads the shot data, then removes the entries created for the
// test uuid. Call it only after RemoveLiveAnalysisContext returned true, since other contexts on
// the same test would lose their entries.
void DacAnalysisContext::releaseTestData(const QString &testUuid,
                                         const DacTestDataInformation &dataInformation) const
{
    Utilities::FrameworkVisitor framework;
    const auto appData = framework.getAppData();
    const auto appConfig = framework.getAppConfig();
    if (!appData)
        return;
    const auto entries = appData->getDataEntryInterface();
    for (const QString &shotUuid : dataInformation.getShotUuids()) {
        const CommonDRELM::Entries::Test::ShotV1 shot = dataInformation.getShot(shotUuid);
        // A shot's samples sit either in a separate raw data element it refers to or in the shot
        // element itself, so the unload has to go to whichever applies.
        const ElementPtr element = shot.hasRawDataReference()
                                       ? utils::ReferencedRawDataElement(shot)
                                       : dataInformation.getShotElement(shotUuid);
        if (element)
            element->getManipulationInterface()->performCommand(Bramlet::AppData::Unload);
    }
    // Without the configuration no path pattern can be built; the shots are unloaded by then, but
    // the entries stay.
    if (!appConfig)
        return;
    // The wildcard stands for the first path element, so one query covers the results, patterns,
    // requests and other entries of this test.
    const QString pattern = appConfig->getPathFromPathElements({QStringLiteral("*"), testUuid});
    for (const auto &entry : entries->queryDataEntries(pattern))
        if (entry)
            entries->removeDataEntry(entry->getUuid());
}

// An unknown name yields a null monitor from the map and so a null entry. The lock covers only the
// lookup; the returned shared pointer stays usable after it.
DacAnalysisContext::EntryPtr DacAnalysisContext::getMonitoredEntry(const QString &monitorName) const
{
    QMutexLocker locker(&mutex);
    const MonitorPtr monitor = monitors.value(monitorName);
    return monitor ? monitor->getEntry() : nullptr;
}

DacAnalysisContext::ElementPtr
DacAnalysisContext::getMonitoredElement(const QString &monitorName,
                                        const QString &elementUuid) const
{
    const EntryPtr entry = getMonitoredEntry(monitorName);
    return entry ? entry->getQueryInterface()->getDataElementByUuid(elementUuid) : nullptr;
}

CommonDRELM::Entries::Test::DacResultV1Ptr
DacAnalysisContext::getResult(const QString &resultUuid) const
{
    return ParsedAnalysisValue<CommonDRELM::Entries::Test::DacResultV1Ptr, DacResultV1>(
        getMonitoredElement(QStringLiteral("results"), resultUuid));
}

// Tells only that a result was recorded for the shot. getResultForShot can still return null if
// the element can't be found or parsed.
bool DacAnalysisContext::hasResultForShot(const QString &shotUuid) const
{
    QMutexLocker locker(&mutex);
    return resultUuidsByShot.contains(shotUuid);
}

CommonDRELM::Entries::Test::DacResultV1Ptr
DacAnalysisContext::getResultForShot(const QString &shotUuid) const
{
    // Stays locked during getResult, which reaches getMonitoredEntry and locks again in the same
    // thread. The iterator is therefore still valid when its value is read.
    QMutexLocker locker(&mutex);
    const auto found = resultUuidsByShot.constFind(shotUuid);
    return found == resultUuidsByShot.cend() ? nullptr : getResult(found.value());
}

DacAnalysisContext::ElementPtr
DacAnalysisContext::getResultElementForShot(const QString &shotUuid) const
{
    QMutexLocker locker(&mutex);
    const auto found = resultUuidsByShot.constFind(shotUuid);
    return found == resultUuidsByShot.cend()
               ? nullptr
               : getMonitoredElement(QStringLiteral("results"), found.value());
}

CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1ConstPtr
DacAnalysisContext::getAnalysisResponse(const QString &responseUuid) const
{
    return ParsedAnalysisValue<
        CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1ConstPtr,
        DacAnalysisResponseV1>(
        getMonitoredElement(QStringLiteral("analysis_response"), responseUuid));
}

// Works like getResultForShot, in two steps: the shot uuid gives the response uuid, and that gives
// the parsed element.
CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1ConstPtr
DacAnalysisContext::getAnalysisResponseForShot(const QString &shotUuid) const
{
    QMutexLocker locker(&mutex);
    const auto found = responseUuidsByShot.constFind(shotUuid);
    return found == responseUuidsByShot.cend() ? nullptr : getAnalysisResponse(found.value());
}

std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface>
DacAnalysisContext::testStorage() const
{
    QString storageName;
    {
        // The lock covers only the copy of the name, so the storage lookup below doesn't hold up
        // other users of the context.
        QMutexLocker locker(&mutex);
        storageName = testInformation.getStorageName();
    }
    const auto appData = Utilities::FrameworkVisitor().getAppData();
    return appData ? appData->getStorageInterface()->getStorage(storageName) : nullptr;
}

DacAnalysisContext::ElementPtr
DacAnalysisContext::getTdrCalibrationElement(const QString &calibrationUuid) const
{
    ElementPtr element;
    // Fills element only if one of the calibration entries holds the uuid; otherwise the null
    // pointer is returned.
    utils::EntryHoldingElement(
        CommonDRELM::DAC::utils::GetDataEntriesFromStorageByClassificationName(
            testStorage(), DacTdrCalibrationV1::Category(), CommonDRELM::StorageEntryName, 100,
            Bramlet::AppData::LoadData),
        calibrationUuid, &element);
    return element;
}

CommonDRELM::Entries::Calibration::DacTdrCalibrationV1ConstPtr
DacAnalysisContext::getTdrCalibration(const QString &calibrationUuid) const
{
    return TdrCalibrationOf(getTdrCalibrationElement(calibrationUuid));
}

// The asynchronous counterpart of getTdrCalibrationElement for several uuids at once; the result
// goes to done instead of being returned.
void DacAnalysisContext::awaitTdrCalibrationElements(
    QObject *receiver, const QStringList &calibrationUuids,
    const std::function<void(const QList<ElementPtr> &)> &done) const
{
    const auto storage = testStorage();
    const auto appData = Utilities::FrameworkVisitor().getAppData();
    CommonDRELM::DAC::utils::AwaitDataEntries(
        receiver, appData ? appData->getDataEntryInterface() : nullptr, storage,
        CommonDRELM::DAC::utils::GetDataEntryUuidsFromStorageByClassificationName(
            storage, DacTdrCalibrationV1::Category(), CommonDRELM::StorageEntryName),
        100, Bramlet::AppData::LoadData,
        [calibrationUuids, done](const QList<EntryPtr> &entries, bool) {
            // The list has one place per requested uuid, in the same order, with null where
            // nothing was found. For uuids a and b with only b present, done gets null and then
            // b's element. The lambda captures copies and nothing of this context, so it doesn't
            // depend on the context's lifetime.
            QList<ElementPtr> elements;
            for (const QString &uuid : calibrationUuids) {
                ElementPtr element;
                utils::EntryHoldingElement(entries, uuid, &element);
                elements.append(element);
            }
            done(elements);
        });
}

CommonDRELM::Entries::Calibration::DacTdrCalibrationV1ConstPtr
DacAnalysisContext::TdrCalibrationOf(const ElementPtr &element)
{
    return ParsedAnalysisValue<CommonDRELM::Entries::Calibration::DacTdrCalibrationV1ConstPtr,
                               DacTdrCalibrationV1>(element);
}

// Returns a copy made under the lock, so the caller's value stays the same when loadTest replaces
// the member. Separate getter calls may fall on either side of such a reload.
DacTestInformation DacAnalysisContext::getTestInformation() const
{
    QMutexLocker locker(&mutex);
    return testInformation;
}

DacTestDataInformation DacAnalysisContext::getTestDataInformation() const
{
    QMutexLocker locker(&mutex);
    return testDataInformation;
}

DacTestContent DacAnalysisContext::getTestContent() const
{
    QMutexLocker locker(&mutex);
    return testContent;
}

bool DacAnalysisContext::isTestValid() const
{
    QMutexLocker locker(&mutex);
    return testStatus == TestValid;
}

bool DacAnalysisContext::isTestDataEmpty() const
{
    QMutexLocker locker(&mutex);
    // A test that isn't valid counts as empty whatever its data holds; false needs both a valid
    // status and at least some data.
    return !(testStatus == TestValid && !testDataInformation.isEmpty());
}

void DacAnalysisContext::onResultAdded(QString resultUuid)
{
    // Parsed before the lock is taken here. An element that holds no readable result is ignored
    // and leaves the index unchanged.
    const auto result = getResult(resultUuid);
    if (!result)
        return;
    const QString shotUuid = result->shotDataRef();
    {
        QMutexLocker locker(&mutex);
        // Insert replaces an earlier uuid, so the result reported last for a shot is the one the
        // getters return.
        resultUuidsByShot.insert(shotUuid, resultUuid);
    }
    // Emitted after the index is updated, so a receiver can call getResultForShot at once, and
    // outside this lock, so directly connected slots don't run under it.
    Q_EMIT resultAdded(shotUuid, resultUuid);
}

void DacAnalysisContext::onAnalysisResponseAdded(QString analysisResponseUuid)
{
    const auto response = getAnalysisResponse(analysisResponseUuid);
    if (!response)
        return;
    const QString shotUuid = response->shotDataRef();
    {
        QMutexLocker locker(&mutex);
        // As with results, the newest response of a shot replaces the one before, and the index is
        // complete before the signal goes out.
        responseUuidsByShot.insert(shotUuid, analysisResponseUuid);
    }
    Q_EMIT analysisResponseAdded(shotUuid, analysisResponseUuid);
}

void DacAnalysisContext::onCableChanged(QString cableUuid)
{
    // The monitored entry may hold other cables as well, so only an update of the cable this test
    // uses is passed on.
    const ElementPtr cableElement = getTestContent().getCableElement();
    if (cableElement && cableElement->getUuid() == cableUuid)
        Q_EMIT cableUpdated(cableUuid);
}

} // namespace Analysis
