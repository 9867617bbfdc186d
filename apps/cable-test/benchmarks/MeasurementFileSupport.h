/*
 * Builds measurement files through the repository's SQLite storage and opens them again for
 * analysis, so that benchmarks can time either side. Shot records come from two sets built once
 * per process, a small one and a real-size one, and a writer object appends them to a new file
 * under one test. A finished file is then loaded, its context published and its shots queued for
 * calculation while events are served. Failures are reported through empty strings, false or a
 * failure text, so callers check these before they use a result. Storages are found and removed by
 * the name derived from the file path, which ties writer, reader and clean-up together.
 */
#pragma once

// A measurement file written shot by shot as the data request stores a shot (its raw data, the
// shot record, the analysis result and the link to the test), real-size shots for it, and a file
// of real-size shots opened and analysed as the analysis opens and analyses a test.
#include "AnalysisBenchmarkSupport.h"

#include <Analysis/Calculators/DacShotCalculator.h>
#include <Analysis/DacTestFileLoader.h>
#include <Analysis/utils/StorageEntryHelpers.h>
#include <Measurement/DacMeasurementStorageController.h>

#include <CommonDRELM/Entries/Results/Space2D/DacRawDataReferenceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestShotReferenceV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/StorageManipulationInterface.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <Testing/SyntheticShots.h>

#include <malloc.h>
#include <unistd.h>

namespace AnalysisBenchmarks {

namespace Entries = CommonDRELM::Entries;
using EntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;
using StoragePtr = std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface>;

// Samples per channel of a benchmark shot: the file's cost per shot is its commits, not its bytes.
constexpr int cMeasurementFileSamples = 1000;

// The three records that make up one shot. They hold no links to each other: storeShot fills in
// the references, because the UUIDs exist only once the elements are appended.
struct MeasurementFileRecords
{
    Entries::Results::Space2D::DacRawDataV1 rawData;
    Entries::Test::ShotV1 shot;
    Entries::Test::DacResultV1 result;
};

inline const MeasurementFileRecords &MeasurementFileShot()
{
    // Built on the first call and shared from then on, so making the samples costs nothing in
    // later shots. The result record stays default-constructed.
    static const MeasurementFileRecords records = [] {
        MeasurementFileRecords made;
        QVector<qint32> samples(cMeasurementFileSamples);
        // The remainder is 0 to 4000, so samples lie between -2000 and 2000: index 0 gives -2000,
        // and index 1 gives 7919 % 4001 = 3918, thus 1918. No value repeats within the 1000
        // samples, and the content is the same in every run.
        for (int index = 0; index < samples.size(); ++index)
            samples[index] = (index * 7919) % 4001 - 2000;
        // Both channels carry the same samples.
        for (const char *channel : {"SamplesPd", "SamplesTv"}) {
            Entries::Results::Space2D::SampleInformationV1 information;
            information.setSampleData(samples);
            made.rawData.set(QLatin1String(channel), QVariant::fromValue(information));
        }
        made.rawData.set(QStringLiteral("SampleRate"), 10e6);
        made.shot.set(QStringLiteral("MeasurementType"), 2);
        made.shot.set(QStringLiteral("CoreName"), QStringLiteral("L1"));
        made.shot.set(QStringLiteral("TargetVoltage"), 10000.0);
        return made;
    }();
    return records;
}

// A new measurement file with a test and the entries the data request writes a shot into.
class MeasurementFile
{
public:
    // makeTest: the test record, made once the file is open (it may store what it refers to).
    MeasurementFile(const QString &folder, const bool asNow, const bool withLinks = true,
                    const std::function<Entries::Test::TestV1(const StoragePtr &)> &makeTest = {})
    {
        // The random UUID gives every object its own file, and with it its own storage name, so
        // several can be open at once in one folder.
        file = folder + QStringLiteral("/") + QUuid::createUuid().toString(QUuid::WithoutBraces) +
               QStringLiteral(".cdac");
        const auto appData = Utilities::GetAppDataRepositoryInterface();
        Bramlet::AppData::Storages::StorageConnectionOptions options;
        options.connectionMode = Bramlet::AppData::Storages::Create;
        options.loadDataHint = Bramlet::AppData::LoadData;
        // Chooses between the connection the measurement controller uses for writing and the plain
        // path, so the two ways of writing can be compared.
        options.connectionData =
            asNow ? QVariant(Measurement::DacMeasurementStorageController::WritingConnection(file))
                  : QVariant(file);
        storageName = Catalog::DacCatalogStorage::StorageName(file);
        appData->getStorageInterface()->createStorage(QStringLiteral("sqlite"), storageName,
                                                      options, Bramlet::Notification::PostCreate,
                                                      QString());
        // Success is judged by looking the storage up after its creation. When it is missing, the
        // entries stay null and isReady returns false.
        storage = appData->getStorageInterface()->getStorage(storageName);
        if (!storage)
            return;
        using Analysis::utils::getOrCreateStorageEntry;
        rawData = getOrCreateStorageEntry<Entries::Results::Space2D::DacRawDataV1>(
            appData, storage, 0, Bramlet::AppData::LoadData);
        shots = getOrCreateStorageEntry<Entries::Test::ShotV1>(appData, storage, 0,
                                                               Bramlet::AppData::LoadData);
        results = getOrCreateStorageEntry<Entries::Test::DacResultV1>(appData, storage, 0,
                                                                      Bramlet::AppData::LoadData);
        if (withLinks)
            links = getOrCreateStorageEntry<Entries::Test::TestShotReferenceV1>(
                appData, storage, 0, Bramlet::AppData::LoadData);
        // An empty makeTest falls back to a default test record. The returned UUID is what every
        // shot and link refers to, so the test has to be stored before the first shot.
        test = Analysis::utils::appendEntryElement(storage, makeTest ? makeTest(storage)
                                                                     : Entries::Test::TestV1());
    }
    ~MeasurementFile() { close(); }

    // Can be called early to close the file at a chosen moment; the destructor's later call then
    // finds an empty storage name and does nothing. The path and the test UUID stay readable,
    // while isReady turns false.
    void close()
    {
        if (storageName.isEmpty())
            return;
        // This object's own references go first, so that it no longer holds the storage or its
        // entries when the repository removes them.
        rawData.reset();
        shots.reset();
        results.reset();
        links.reset();
        storage.reset();
        Utilities::GetAppDataRepositoryInterface()->getStorageInterface()->removeStorage(
            storageName, Bramlet::Notification::PostDelete);
        storageName.clear();
    }

    // The links entry is left out because a file may be made without it. storeShot relies on this
    // being true, as it uses the storage and the three entries unchecked.
    bool isReady() const { return rawData && shots && results && !test.isEmpty(); }

    // One shot as the data request stores it; true once it is reported stored.
    bool storeShot(const bool grouped, const quint64 timestamp,
                   const MeasurementFileRecords &records = MeasurementFileShot())
    {
        // When the group is not wanted or does not begin, the appends still run, just ungrouped,
        // and endElementGroup is skipped. Without a links entry its place in the list is an empty
        // string.
        const bool group = grouped && storage->getManipulationInterface()->beginElementGroup(
                                          {rawData->getUuid(), shots->getUuid(), results->getUuid(),
                                           links ? links->getUuid() : QString()});
        // The order follows the references: the shot needs the raw data's UUID, and the result and
        // the link need the shot's.
        const QString rawDataUuid = append(rawData, timestamp, records.rawData);
        // A copy, since the records are shared between calls and must not keep this file's
        // references.
        auto shot = std::make_shared<Entries::Test::ShotV1>(records.shot);
        Entries::Results::Space2D::DacRawDataReferenceV1 reference;
        reference.set(QStringLiteral("RawDataRef"), rawDataUuid);
        reference.set(QStringLiteral("RawDataEntryRef"), rawData->getUuid());
        // Replaces whatever the record held under RawData. A real-size shot still carries its full
        // samples there, which would otherwise be written a second time inside the shot.
        shot->set(QStringLiteral("RawData"), QVariant::fromValue(reference));
        shot->set(QStringLiteral("TestRef"), test);
        const QString shotUuid = append(shots, timestamp, shot);
        auto result = std::make_shared<Entries::Test::DacResultV1>(records.result);
        result->set(QStringLiteral("ShotDataRef"), shotUuid);
        append(results, timestamp, result);
        auto link = std::make_shared<Entries::Test::TestShotReferenceV1>();
        link->set(QStringLiteral("ShotDataRef"), shotUuid);
        link->set(QStringLiteral("TestRef"), test);
        const bool linked = !links || !append(links, timestamp, link).isEmpty();
        // The end of the group counts towards success, so a grouped shot whose appends all
        // returned UUIDs is still reported as failed when the group does not end properly.
        const bool stored = !group || storage->getManipulationInterface()->endElementGroup();
        return !rawDataUuid.isEmpty() && !shotUuid.isEmpty() && linked && stored;
    }

    QString file;
    QString storageName;
    StoragePtr storage;
    EntryPtr rawData;
    EntryPtr shots;
    EntryPtr results;
    EntryPtr links;
    QString test;

private:
    // Returns the new element's UUID, with an empty string treated as failure by the callers. The
    // variant holds exactly the type passed in: the raw data goes in by value, the other records
    // as shared pointers.
    template<typename Value>
    static QString append(const EntryPtr &entry, const quint64 timestamp, const Value &value)
    {
        return entry->getManipulationInterface()->appendDataElement(
            timestamp, Bramlet::AppData::parsed, QVariant::fromValue(value),
            Bramlet::Notification::PostCreate);
    }
};

// Real-size shots: 1,000,000 samples a channel at 10 MHz, ten distinct test voltages.
inline const QVector<MeasurementFileRecords> &RealSizeShots()
{
    static const QVector<MeasurementFileRecords> shots = [] {
        QVector<MeasurementFileRecords> made;
        for (int index = 0; index < 10; ++index) {
            Testing::SyntheticShotSpec spec;
            spec.sampleRate = 10e6;
            // Runs from 50 to 140 Hz in steps of 10. A shot lasts 1,000,000 / 10 MHz = 0.1 s, so
            // it covers 5 periods at 50 Hz and 14 at 140 Hz.
            spec.frequency = 50.0 + 10.0 * index;
            spec.samples = 1000000;
            spec.pulses = {20, 40, 60, 80, 100};
            MeasurementFileRecords records;
            records.shot = Testing::MakeSyntheticShot(spec);
            // Copies the raw data out of the synthetic shot, because the file stores it as an
            // element of its own.
            records.rawData = records.shot.get(QStringLiteral("RawData"))
                                  .value<Entries::Results::Space2D::DacRawDataV1>();
            made << records;
        }
        return made;
    }();
    return shots;
}

// Resident memory of this process in MiB, or 0.0 when it cannot be read. The second field of statm
// counts resident pages: 25600 pages of 4096 bytes give 100 MiB.
inline double ResidentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0.0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / 1048576.0
                             : 0.0;
}

// A closed file of that many real-size shots of one test in the folder; empty when it could not
// be written.
inline QString
WriteRealSizeShotFile(const QString &folder, const int shots,
                      const std::function<Entries::Test::TestV1(const StoragePtr &)> &makeTest = {})
{
    MeasurementFile file(folder, true, true, makeTest);
    for (int shot = 0; file.isReady() && shot < shots; ++shot) {
        // The ten records are used in turn: shot 12 takes record 2 and is stored with timestamp
        // 1012.
        if (!file.storeShot(true, quint64(1000 + shot), RealSizeShots().at(shot % 10)))
            return QString();
        // The loop never returns to the event loop, so objects waiting for deleteLater would pile
        // up over a long file unless they are deleted here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The path is copied into the return value before the destructor closes the file, so the
    // caller receives a file this function no longer holds open.
    return file.isReady() ? file.file : QString();
}

// The file's test opened for analysis with the test selection's loader and every shot analysed
// by the DAC shot calculator into the context's results, as the analysis task hands them over;
// the context is published under the reader's modules as the analysis application publishes it.
struct AnalysedFile
{
    const QString path;
    std::unique_ptr<Analysis::DacTestFileLoader> loader;
    std::shared_ptr<Analysis::DacAnalysisContext> context;
    QString name;
    // Empty after success. The constructor reports a failed step here instead of throwing, and the
    // context may then be null and the name empty.
    QString failure;

    // The destructor removes the storage by path, so a second object for the same opening would
    // lose its storage with the first.
    AnalysedFile(const AnalysedFile &) = delete;
    AnalysedFile &operator=(const AnalysedFile &) = delete;
    AnalysedFile(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, const QString &file,
                 const int shots)
        : path(file), loader(std::make_unique<Analysis::DacTestFileLoader>())
    {
        if (!LoadedByLoader(*loader, path, 120000) ||
            loader->getTestFile()->getTestInformations().size() != 1) {
            failure = QStringLiteral("not loaded");
            return;
        }
        const Analysis::DacTestInformation test =
            loader->getTestFile()->getTestInformations().first();
        const Analysis::DacTestDataInformation data =
            loader->getTestFile()->getTestDataInformation(test.getTestUuid());
        context = std::make_shared<Analysis::DacAnalysisContext>(reader, nullptr);
        // The shot count is compared first, so an incomplete file is rejected before the context
        // loads anything.
        if (data.getShotCount() != shots || !context->loadTest(test, data)) {
            failure = QStringLiteral("test not opened");
            return;
        }
        // The calculator finds the context by this name, so publishing comes before its
        // construction.
        name = PublishAnalysisContext(reader, context);
        auto calculator = std::make_unique<Analysis::Calculators::DacShotCalculator>(reader, name);
        const auto results = context->getMonitoredEntry(QStringLiteral("results"));
        for (const QString &shot : data.getShotUuids())
            calculator->enqueueShot(shot, data.getShot(shot));
        // Analysis counts as finished once the results hold at least one element per shot. With a
        // null results entry the condition stays false and the wait ends as a failure.
        if (!ServeEventsUntil(
                [&] {
                    return results && results->getQueryInterface()->getNumberOfDataElements(
                                          Bramlet::AppData::AllElements) >= quint64(shots);
                },
                600000))
            failure = QStringLiteral("shots not analysed");
        // The calculator goes before the posted deletions are carried out, so that those its
        // destruction leaves behind are included.
        calculator.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ~AnalysedFile()
    {
        // Context and loader are released before the storage they read from is removed. This also
        // runs after a failed opening, since the constructor returns normally.
        context.reset();
        loader.reset();
        Utilities::GetAppDataRepositoryInterface()->getStorageInterface()->removeStorage(
            Catalog::DacCatalogStorage::StorageName(path), Bramlet::Notification::PostDelete);
    }
};

} // namespace AnalysisBenchmarks
