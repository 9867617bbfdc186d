// Writes the seed inputs of FuzzDeviceReply, FuzzRudImport and FuzzTdacLoader below the given
// folder, each made by the suite's own code: replies of the fake test set to real requests, RUD
// recordings laid out as the importer's tests write them, and measurement files written by the
// framework core's SQLite storage.
#include "StorageSetUp.h"

#include <Replay/RudTestFile.h>

#include <Catalog/DacCatalogStorage.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestShotReferenceV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <FakeTestSet/FakeTestSet.h>

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdio>

namespace {

using Testing::FakeTestSet;

bool SeedWriterSave(const QDir &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(folder.filePath(name));
    const bool saved = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    std::printf("%s %s (%d bytes)\n", saved ? "wrote" : "FAILED", qPrintable(file.fileName()),
                int(bytes.size()));
    return saved;
}

// The replies of the fake test set of the version to the requests, in the order it sent them.
QByteArray SeedWriterReplies(const int &version, const QList<FakeTestSet::Frame> &requests)
{
    FakeTestSet testSet(version);
    FakeTestSet::Shot shot;
    shot.samples = 96;
    testSet.setShot(shot);
    testSet.setPacketDataBytes(128);
    testSet.raiseError(7, 3);
    QTcpSocket socket;
    if (!testSet.start())
        return QByteArray();
    socket.connectToHost(QStringLiteral("127.0.0.1"), testSet.port());
    if (!Fuzz::WaitUntil([&socket] { return socket.state() == QAbstractSocket::ConnectedState; }))
        return QByteArray();
    QByteArray replies;
    for (const FakeTestSet::Frame &request : requests) {
        const int before = replies.size();
        socket.write(FakeTestSet::MakeFrame(request.functionCode, request.payload));
        // A reply is complete when the last frame's payload is in; get_data ends with the
        // packet that has no packet after it.
        const auto complete = [&] {
            replies += socket.readAll();
            int at = before;
            bool last = false;
            while (replies.size() - at >= 8) {
                const int length = int(qFromBigEndian<quint32>(replies.constData() + at + 1));
                if (replies.size() - at - 8 < length)
                    return false;
                last = request.functionCode != FakeTestSet::GetData ||
                       (length >= 4 && qFromBigEndian<quint16>(replies.constData() + at + 10) == 0);
                at += 8 + length;
            }
            return last && at == replies.size();
        };
        if (!Fuzz::WaitUntil(complete))
            return QByteArray();
    }
    return replies;
}

bool SeedWriterDeviceReplies(const QDir &folder)
{
    using F = FakeTestSet;
    const auto one = [](const quint8 &code, const QByteArray &payload = QByteArray()) {
        return F::Frame{code, payload};
    };
    QList<F::Frame> identification{one(F::GetVersion), one(F::GetSerialNumber)};
    for (char parameter = 1; parameter <= 8; ++parameter)
        identification << one(F::GetHardwareParameter, QByteArray(1, parameter));
    for (char condition = 1; condition <= 3; ++condition)
        identification << one(F::GetEnvironmentCondition, QByteArray(1, condition));
    identification << one(F::GetStatus) << one(F::GetError);
    const QList<F::Frame> newer{one(F::GetVersion), one(F::AvailableMeasureModes),
                                one(F::SetMeasureMode, QByteArray(1, 1)),
                                one(F::GetRegisterValue, QByteArray(1, 2)), one(F::GetStatus)};
    // A manual trigger, then the shot.
    const QList<F::Frame> shot{one(F::StartStopMeasurement, QByteArray(1, char(0x80))),
                               one(F::GetData, QByteArray(1, 1))};
    // Flag bytes of the target: 1 and 2 the classes of versions 4 and 5, 4 a get_data request.
    const struct
    {
        const char *name;
        int version;
        char flags;
        QList<F::Frame> requests;
    } seeds[] = {{"identification-version-3", 3, 0, identification},
                 {"identification-version-5", 5, 3, identification + newer},
                 {"shot-version-3", 3, 4, shot},
                 {"shot-version-5", 5, 7, shot}};
    bool written = true;
    for (const auto &seed : seeds) {
        const QByteArray replies = SeedWriterReplies(seed.version, seed.requests);
        written = !replies.isEmpty() &&
                  SeedWriterSave(folder, QLatin1String(seed.name), seed.flags + replies) && written;
    }
    return written;
}

bool SeedWriterRudFiles(const QDir &folder)
{
    const RudTestFile::Record record = RudTestFile::TwoPeriodRecord();
    RudTestFile::Record pause = record;
    pause.periods = -2;
    pause.pulses.clear();
    RudTestFile::Block block{record, pause, record};
    bool written = true;
    for (const int version : {1, 2, 3}) {
        RudTestFile::File file;
        file.epilogVersion = version;
        file.blocks = {block, RudTestFile::OneRecord(record)};
        written = SeedWriterSave(folder, QStringLiteral("epilog-version-%1.rud").arg(version),
                                 file.bytes()) &&
                  written;
    }
    return written;
}

template<typename T>
QString SeedWriterAppend(const QString &storage, const T &value, const qint64 &timestamp)
{
    const auto entry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        T::Category(), Bramlet::AppData::Custom, CommonDRELM::DataEntryParserKey<T>(),
        QStringLiteral("drelm"), storage, Bramlet::AppData::Persistent, 0);
    return entry ? entry->getManipulationInterface()->appendDataElement(
                       quint64(timestamp), Bramlet::AppData::parsed,
                       QVariant::fromValue(std::make_shared<T>(value)),
                       Bramlet::Notification::PostCreate)
                 : QString();
}

// A test with two shots, with or without the test-to-shot index.
bool SeedWriterMeasurementFile(const QDir &folder, const QString &name, const bool &indexed)
{
    using namespace CommonDRELM::Entries::Test;
    const QString path = folder.filePath(name);
    const QString storage = Catalog::DacCatalogStorage::StorageName(path);
    Bramlet::AppData::Storages::StorageConnectionOptions options;
    options.connectionMode = Bramlet::AppData::Storages::Create;
    options.loadDataHint = Bramlet::AppData::LoadData;
    options.connectionData = path;
    if (!Utilities::GetAppDataRepositoryInterface()->getStorageInterface()->createStorage(
            QStringLiteral("sqlite"), storage, options, Bramlet::Notification::PostCreate,
            QString()))
        return false;
    TestV1 test;
    test.set(QStringLiteral("MeasureMode"), QStringLiteral("dac_mode"));
    const QString testUuid = SeedWriterAppend(storage, test, 1000);
    QStringList shots;
    for (const char *core : {"L1", "L2"}) {
        ShotV1 shot;
        shot.set(QStringLiteral("TestRef"), testUuid);
        shot.set(QStringLiteral("CoreName"), QLatin1String(core));
        shots << SeedWriterAppend(storage, shot, 2000 + shots.size());
    }
    bool written = !testUuid.isEmpty() && !shots.contains(QString());
    if (indexed) {
        // One entry holds every reference.
        const auto references = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
            TestShotReferenceV1::Category(), Bramlet::AppData::Custom,
            CommonDRELM::DataEntryParserKey<TestShotReferenceV1>(), QStringLiteral("drelm"),
            storage, Bramlet::AppData::Persistent, 0);
        for (const QString &shot : qAsConst(shots)) {
            TestShotReferenceV1 reference;
            reference.set(QStringLiteral("TestRef"), testUuid);
            reference.set(QStringLiteral("ShotDataRef"), shot);
            written =
                references &&
                !references->getManipulationInterface()
                     ->appendDataElement(
                         3000, Bramlet::AppData::parsed,
                         QVariant::fromValue(std::make_shared<TestShotReferenceV1>(reference)),
                         Bramlet::Notification::PostCreate)
                     .isEmpty() &&
                written;
        }
    }
    written = Fuzz::CloseStorage(storage) && written;
    std::printf("%s %s\n", written ? "wrote" : "FAILED", qPrintable(path));
    return written;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: FuzzSeedWriter <corpus folder>\n");
        return 2;
    }
    const QDir corpus(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir core;
    const QDir replies(corpus.filePath(QStringLiteral("FuzzDeviceReply")));
    const QDir recordings(corpus.filePath(QStringLiteral("FuzzRudImport")));
    const QDir files(corpus.filePath(QStringLiteral("FuzzTdacLoader")));
    for (const QDir &folder : {replies, recordings, files})
        QDir().mkpath(folder.path());
    bool written = SeedWriterDeviceReplies(replies);
    written = SeedWriterRudFiles(recordings) && written;
    written = core.isValid() && Fuzz::LoadStorageCore(QDir(core.path())) &&
              SeedWriterMeasurementFile(files, QStringLiteral("indexed.tdac"), true) &&
              SeedWriterMeasurementFile(files, QStringLiteral("unindexed.tdac"), false) && written;
    return written ? 0 : 1;
}
