#include "AppData/AppDataTestSupport.h"
#include "Remote/RemoteTestSupport.h"

#include <Bramlet/AppConfig/Backends/utils/RemoteBackendMessage.h>
#include <Bramlet/AppData/ManagedRepository.h>
#include <Bramlet/AppData/Storages/RemoteStorage.h>
#include <Bramlet/AppData/Storages/StorageSelfRegistration.h>
#include <Bramlet/AppData/Storages/utils/RemoteStorageClient.h>
#include <Bramlet/AppData/Storages/utils/RemoteStorageServer.h>
#include <Bramlet/Core/LibraryState.h>

#include "Testing/ChildProcess.h"
#include "Testing/LogCapture.h"

#include <QProcess>
#include <QTextStream>
#include <QUuid>

namespace {

using namespace Bramlet::AppData::Storages::utils;
using Bramlet::AppData::ManagedRepository;
using Bramlet::AppData::Data::Elements::ElementUpdateData;
using Bramlet::AppData::Data::Entries::EntryCategory;
using Bramlet::AppData::Storages::RemoteStorage;
using Bramlet::AppData::Storages::StorageConnectionOptions;
using Bramlet::AppData::Storages::StorageCreateData;
using RemoteTests::LoopbackUrl;
using RemoteTests::RawPeer;
namespace AppData = Bramlet::AppData;
namespace Notification = Bramlet::Notification;

using RemoteStorageTestNodePtr = std::shared_ptr<RemoteStorageNode>;

// The configuration and data repositories as the framework core starts them.
void RemoteStorageTestStartRepositories()
{
    Notification::ThreadPool::setNotificationProcessingEnabled(true);
    const auto settings =
        Bramlet::AppConfig::utils::RepositoryProvider::getInstance()->getInternalSettings();
    settings->setValue(QStringLiteral("repository"),
                       QStringLiteral("automatic_create_through_updates"), true);
    settings->setValue(QStringLiteral("repository"), QStringLiteral("path_separator"),
                       QStringLiteral("."));
    // A storage type that keeps its records in memory, for the local side of a mirror.
    auto *repository = AppData::utils::RepositoryProvider::getInstance();
    if (!repository->isProductRegistered("memory-test"))
        repository->registerProduct("memory-test", [](const StorageCreateData &data) {
            return AppData::Storages::StorageImplementation::Ptr(
                AppDataTests::MemoryStorageBackend::Make(data.name));
        });
}

std::shared_ptr<ManagedRepository> RemoteStorageTestRepository()
{
    return std::make_shared<ManagedRepository>(Bramlet::Core::GetAppDataRepositoryLock());
}

bool RemoteStorageTestCreate(const QString &type, const QString &name, const QVariant &connection)
{
    StorageConnectionOptions options;
    options.connectionMode = AppData::Storages::ReadWrite;
    options.loadDataHint = AppData::LoadData;
    options.connectionData = connection;
    return RemoteStorageTestRepository()->getStorageInterface()->createStorage(
        type, name, options, Notification::PostCreate, "for tests");
}

// The node of the remote storage with the name.
template<typename T> std::shared_ptr<T> RemoteStorageTestNode(const QString &name)
{
    const auto root = AppData::utils::RepositoryProvider::getInstance()->getRootNode();
    for (const auto &child : root->getChildren(false)) {
        const auto storage = std::dynamic_pointer_cast<AppData::Storages::Storage>(child);
        if (!storage || storage->getName() != name)
            continue;
        const auto backend = std::dynamic_pointer_cast<RemoteStorage>(storage->getImplementation());
        return backend ? std::dynamic_pointer_cast<T>(backend->getNode()) : nullptr;
    }
    return nullptr;
}

// Creates a served storage on a free loopback port; the port, 0 on failure.
int RemoteStorageTestServe(const QString &name, const QString &query = QString())
{
    if (!RemoteStorageTestCreate("remote-storage-server", name, LoopbackUrl(0, query)))
        return 0;
    const auto server = RemoteStorageTestNode<RemoteStorageServer>(name);
    if (!server || !Testing::WaitUntil([&server] { return server->listeningPort() != 0; }))
        return 0;
    return server->listeningPort();
}

QVariant RemoteStorageTestConfigValue(const QString &path)
{
    QVariant value;
    Bramlet::AppConfig::utils::RepositoryProvider::getInstance()
        ->getAttributesQueryInterface()
        ->readAttributeValue(path, value, 0);
    return value;
}

bool RemoteStorageTestConfigExists(const QString &path)
{
    return Bramlet::AppConfig::utils::RepositoryProvider::getInstance()
               ->getAttributesQueryInterface()
               ->getAttribute(path) != nullptr;
}

// The repositories of a serving child; the holder keeps the configuration's root.
Bramlet::AppConfig::utils::RepositoryProvider::NodePtr RemoteStorageTestStartChildRepositories()
{
    Bramlet::AppConfig::utils::RepositoryProvider::NodePtr holder;
    Bramlet::AppConfig::utils::RepositoryProvider::getInstance()->initialize(holder, false);
    AppData::utils::RepositoryProvider::getInstance()->initialize(false);
    RemoteStorageTestStartRepositories();
    return holder;
}

// Serves "shots" until a client with the id "parent" has initialised it, then creates an entry
// with five elements and ends when that client has gone.
const Testing::ChildMainRegistration
    RemoteStorageTestServingChild("remote-storage-serving-child", [](const QStringList &) {
        const auto holder = RemoteStorageTestStartChildRepositories();
        const int port = RemoteStorageTestServe("shots");
        if (port == 0)
            return 1;
        QTextStream out(stdout);
        out << port << Qt::endl;
        const QString status = "appdata.storages.remote_server.parent";
        if (!Testing::WaitUntil([&status] { return RemoteStorageTestConfigExists(status); }, 15000))
            return 2;
        const auto entry = RemoteStorageTestRepository()->getDataEntryInterface()->addDataEntry(
            "shots", "mirrored", "values", AppData::Float, QString(), AppData::Persistent);
        if (!entry)
            return 3;
        for (int i = 1; i <= 5; ++i)
            entry->getManipulationInterface()->appendDataElement(quint64(i), AppData::parsed,
                                                                 1.5 * i, Notification::PostCreate);
        return Testing::WaitUntil([&status] { return !RemoteStorageTestConfigExists(status); },
                                  20000)
                   ? 0
                   : 4;
    });

// Serves "shots" and the plain storage "plain", each with one entry of one element, until the
// client "w1" has come and gone.
const Testing::ChildMainRegistration
    RemoteStorageTestWrittenChild("remote-storage-written-child", [](const QStringList &) {
        const auto holder = RemoteStorageTestStartChildRepositories();
        const int port = RemoteStorageTestServe("shots");
        if (port == 0 || !RemoteStorageTestCreate("memory-test", "plain", QVariant()))
            return 1;
        const auto entries = RemoteStorageTestRepository()->getDataEntryInterface();
        for (const QString &storage : {QStringLiteral("shots"), QStringLiteral("plain")}) {
            const auto entry =
                entries->addDataEntry(storage, "mirrored", storage == "shots" ? "values" : "kept",
                                      AppData::Float, QString(), AppData::Persistent);
            if (!entry || entry->getManipulationInterface()
                              ->appendDataElement(1, AppData::parsed, 1.0, Notification::PostCreate)
                              .isEmpty())
                return 2;
        }
        QTextStream out(stdout);
        out << port << Qt::endl;
        const QString status = "appdata.storages.remote_server.w1";
        if (!Testing::WaitUntil([&status] { return RemoteStorageTestConfigExists(status); }, 15000))
            return 3;
        return Testing::WaitUntil([&status] { return !RemoteStorageTestConfigExists(status); },
                                  60000)
                   ? 0
                   : 4;
    });

class RemoteStorageTest : public AppDataTests::AppDataFixture
{
protected:
    void SetUp() override
    {
        AppDataFixture::SetUp();
        RemoteStorageTestStartRepositories();
    }

    static std::shared_ptr<AppData::Interfaces::RepositoryDataEntryInterface> entries()
    {
        return RemoteStorageTestRepository()->getDataEntryInterface();
    }
    static std::shared_ptr<AppData::Interfaces::DataEntryInterface>
    addEntry(const QString &storage, const QString &name,
             const AppData::CategoryType &type = AppData::Float)
    {
        return entries()->addDataEntry(storage, "remote", name, type, QString(),
                                       AppData::Persistent);
    }
    static QString initText(const QString &storage, const QString &id, bool binary = false)
    {
        return CreateRemoteStorageTextMessage(
            RemoteStorageInit, storage, QString(id),
            binary ? QVariantHash{{RemoteStorageBinaryOption(), true}} : QVariantHash());
    }
    static RemoteStorageMessage lastOf(const RawPeer &peer, const QString &command)
    {
        for (auto it = peer.received.crbegin(); it != peer.received.crend(); ++it) {
            const RemoteStorageMessage message = RemoteStorageMessage::fromText(*it);
            if (message.command == command)
                return message;
        }
        return RemoteStorageMessage();
    }
    static QList<RemoteStorageMessage> answers(const RawPeer &peer, const QString &command)
    {
        return peer.messages<RemoteStorageMessage>(command);
    }
    // The client ids with a status attribute on the server.
    static QStringList statusIds()
    {
        QStringList ids;
        for (const auto &attribute : Bramlet::AppConfig::utils::RepositoryProvider::getInstance()
                                         ->getAttributesQueryInterface()
                                         ->queryAttributes("appdata.storages.remote_server.*"))
            ids << attribute->getPath().section('.', 3);
        return ids;
    }
    // Asks the server to create an entry of the name in "shots" for the peer's uuid.
    static void sendCreateEntry(RawPeer &peer, const QString &name, const QString &peerUuid)
    {
        const RemoteEntryData record(name, "remote", EntryCategory(AppData::Binary, QString()),
                                     "shots", AppData::Persistent, 0);
        peer.socket()->sendTextMessage(CreateRemoteStorageTextMessage(
            RemoteStorageCreateEntry, "shots." + peerUuid, EncodeEntryDataText(record)));
    }
    // Waits for the answer to a request; the id map it sent back.
    static RemoteIdMap waitForIdMap(RawPeer &peer, int answersBefore)
    {
        const auto count = [&peer] {
            int answers = 0;
            for (const QString &text : peer.received)
                answers += RemoteStorageMessage::fromText(text).command == "id-map" ? 1 : 0;
            return answers;
        };
        if (!Testing::WaitUntil([&] { return count() > answersBefore; }))
            return RemoteIdMap();
        return DecodeIdMapText(lastOf(peer, "id-map").data.toString());
    }
};

TEST_F(RemoteStorageTest, BackEndAnswersFromItsCache)
{
    EXPECT_EQ(RemoteStorage::GetTypeNameList(),
              QStringList({"remote-storage-server", "remote-storage-client"}));
    StorageCreateData data;
    data.name = "cache";
    data.type = "Remote-Storage-SERVER";
    data.options.connectionData = LoopbackUrl(0);
    const auto backend = AppData::Storages::StorageSelfRegistration<RemoteStorage>::Create(data);
    ASSERT_TRUE(backend->connect());
    ASSERT_TRUE(std::dynamic_pointer_cast<RemoteStorageServer>(
        std::static_pointer_cast<RemoteStorage>(backend)->getNode()));

    const RemoteEntryData entry("values", "remote", EntryCategory(AppData::Binary, QString()),
                                "cache", AppData::Persistent, 0);
    EXPECT_TRUE(backend->serializeEntry("{e}", entry));
    ElementUpdateData element;
    element.setTimestamp(42);
    element.setActive(false);
    element.setRawData(QByteArray("abc"));
    EXPECT_TRUE(backend->serializeElementForEntry("{e}", "{el}", element));
    EXPECT_TRUE(backend->updateElementFieldForEntry("{e}", "{el}", 1, QString("true")));
    EXPECT_TRUE(backend->updateElementFieldForEntry("{e}", "{el}", 7, 1));

    QHash<QString, QPair<QString, QString>> information;
    EXPECT_EQ(backend->deserializeEntriesInformation(information), 1);
    EXPECT_EQ(information.value("{e}"), qMakePair(QString("remote"), QString("values")));
    QStringList elements{"stale"};
    EXPECT_EQ(backend->deserializeElementsInformationForEntry("{e}", elements), 1);
    EXPECT_EQ(elements, QStringList({"{el}"}));
    ElementUpdateData loaded;
    ASSERT_TRUE(
        backend->deserializeElementsForEntryInternal("{e}", "{el}", loaded, AppData::LoadNoData));
    bool active = false;
    quint64 timestamp = 0;
    EXPECT_TRUE(loaded.getActive(active) && active);
    EXPECT_TRUE(loaded.getTimestamp(timestamp));
    EXPECT_EQ(timestamp, 42u);
    EXPECT_EQ(backend->deserializeElementData("{e}", "{el}"), QByteArray("abc"));

    Bramlet::AppData::Data::Entries::EntrySerializeInformation unknown;
    EXPECT_TRUE(backend->deserializeEntryByUuid("{never}", unknown));
    EXPECT_TRUE(unknown.name.isEmpty() && unknown.classification.isEmpty());
    EXPECT_TRUE(backend->removeDataEntry("{e}"));
    EXPECT_EQ(backend->deserializeElementsInformationForEntry("{e}", elements), 0);

    // A server URL without a port is refused rather than truncated to some other port.
    {
        Testing::LogCapture capture;
        data.options.connectionData = QUrl("ws://127.0.0.1");
        const auto portless =
            AppData::Storages::StorageSelfRegistration<RemoteStorage>::Create(data);
        EXPECT_TRUE(portless->connect());
        EXPECT_TRUE(Testing::WaitUntil([&capture] { return capture.contains("invalid port=-1"); }));
        EXPECT_FALSE(portless->isConnected());
    }

    // Connection data that is no URL makes no node.
    data.type = "remote-storage-client";
    data.options.connectionData = QVariantMap();
    const auto client = AppData::Storages::StorageSelfRegistration<RemoteStorage>::Create(data);
    EXPECT_FALSE(client->connect());
    EXPECT_FALSE(std::static_pointer_cast<RemoteStorage>(client)->getNode());
    EXPECT_FALSE(client->serializeEntry("{e}", entry));
}

TEST_F(RemoteStorageTest, ServerSendsContentAndChangesInOrderToPeersOfItsStorage)
{
    const int port = RemoteStorageTestServe("shots");
    ASSERT_NE(port, 0);
    const auto entry = addEntry("shots", "values");
    ASSERT_TRUE(entry);
    entry->getManipulationInterface()->appendDataElement(1, AppData::parsed, 1.0,
                                                         Notification::PostCreate);

    RawPeer text;
    ASSERT_TRUE(text.open(LoopbackUrl(port)));
    text.socket()->sendTextMessage(initText("shots", "peer1"));
    ASSERT_TRUE(text.waitForMessages(1));
    const RemoteStorageMessage init = RemoteStorageMessage::fromText(text.received.at(0));
    EXPECT_EQ(init.command, "init");
    EXPECT_EQ(init.path, "shots");
    EXPECT_TRUE(init.options.isEmpty());
    const QJsonObject content = QJsonDocument::fromJson(init.data.toByteArray()).object();
    ASSERT_EQ(content.keys(), QStringList({entry->getUuid()}));
    RemoteEntryData received;
    RemoteElementRecords elements;
    ASSERT_TRUE(
        DecodeEntryDocumentText(content.value(entry->getUuid()).toString(), received, elements));
    EXPECT_EQ(received.name, "values");
    EXPECT_EQ(elements.size(), 1);
    EXPECT_TRUE(Testing::WaitUntil([] {
        return RemoteStorageTestConfigValue("appdata.storages.remote_server.peer1") == "127.0.0.1";
    }));

    RawPeer binary;
    ASSERT_TRUE(binary.open(LoopbackUrl(port)));
    binary.socket()->sendTextMessage(initText("shots", "peer2", true));
    ASSERT_TRUE(binary.waitForBinaryMessages(1));
    const RemoteStorageMessage binaryInit =
        RemoteStorageMessage::fromBinary(binary.receivedBinary.at(0));
    EXPECT_EQ(binaryInit.command, "init");
    EXPECT_EQ(binaryInit.options.value(RemoteStorageBinaryOption()), QVariant(true));

    // Peers that did not initialise the storage get none of its changes.
    RawPeer idle;
    ASSERT_TRUE(idle.open(LoopbackUrl(port)));
    RawPeer other;
    ASSERT_TRUE(other.open(LoopbackUrl(port)));
    ASSERT_TRUE(RemoteStorageTestCreate("memory-test", "other", QVariant()));
    other.socket()->sendTextMessage(initText("other", "peer3"));
    ASSERT_TRUE(other.waitForMessages(1));

    for (quint64 stamp = 2; stamp <= 4; ++stamp)
        entry->getManipulationInterface()->appendDataElement(stamp, AppData::parsed, 1.0 * stamp,
                                                             Notification::PostCreate);
    ASSERT_TRUE(text.waitForMessages(4));
    ASSERT_TRUE(binary.waitForBinaryMessages(4));
    for (int i = 1; i <= 3; ++i) {
        const RemoteStorageMessage fromText = RemoteStorageMessage::fromText(text.received.at(i));
        const RemoteStorageMessage fromBinary =
            RemoteStorageMessage::fromBinary(binary.receivedBinary.at(i));
        EXPECT_EQ(fromText.command, "create-element");
        EXPECT_EQ(fromBinary.command, "create-element");
        quint64 textStamp = 0;
        quint64 binaryStamp = 0;
        DecodeElementText(fromText.data.toString()).getTimestamp(textStamp);
        DecodeElementBinary(fromBinary.data.toByteArray()).getTimestamp(binaryStamp);
        EXPECT_EQ(textStamp, quint64(i + 1));
        EXPECT_EQ(binaryStamp, quint64(i + 1));
    }

    ASSERT_TRUE(entries()->removeDataEntry(entry->getUuid()));
    ASSERT_TRUE(text.waitForMessages(5));
    EXPECT_EQ(RemoteStorageMessage::fromText(text.received.at(4)).command, "delete-entry");
    EXPECT_FALSE(text.received.at(4).contains("\"data\""));
    EXPECT_TRUE(idle.received.isEmpty() && idle.receivedBinary.isEmpty());
    EXPECT_EQ(other.received.size(), 1);
}

TEST_F(RemoteStorageTest, ServerAppliesRequestsOnlyToTheStorageOfThePeer)
{
    const int port = RemoteStorageTestServe("shots");
    ASSERT_NE(port, 0);
    ASSERT_TRUE(RemoteStorageTestCreate("memory-test", "other", QVariant()));
    const auto foreign = addEntry("other", "foreign");
    ASSERT_TRUE(foreign);

    RawPeer peer;
    ASSERT_TRUE(peer.open(LoopbackUrl(port)));
    peer.socket()->sendTextMessage(initText("shots", "peer"));
    ASSERT_TRUE(peer.waitForMessages(1));

    const RemoteEntryData record("created", "remote", EntryCategory(AppData::Binary, QString()),
                                 "shots", AppData::Persistent, 0);
    peer.socket()->sendTextMessage(CreateRemoteStorageTextMessage(
        RemoteStorageCreateEntry, "shots.{peer-entry}", EncodeEntryDataText(record)));
    const RemoteIdMap entryMap = waitForIdMap(peer, 0);
    ASSERT_EQ(entryMap.size(), 1);
    EXPECT_EQ(entryMap.values(), QStringList({"{peer-entry}"}));
    const auto created = entries()->getDataEntryByUuid(entryMap.keys().first());
    ASSERT_TRUE(created);
    EXPECT_EQ(created->getStorageName(), "shots");

    ElementUpdateData element;
    element.setTimestamp(7);
    element.setActive(true);
    element.setRawData(QByteArray("abc"));
    peer.socket()->sendTextMessage(CreateRemoteStorageTextMessage(
        RemoteStorageCreateElement, "{peer-entry}.{peer-element}", EncodeElementText(element)));
    const RemoteIdMap elementMap = waitForIdMap(peer, 1);
    ASSERT_EQ(elementMap.size(), 1);
    const auto appended =
        created->getQueryInterface()->getDataElementByUuid(elementMap.keys().first());
    ASSERT_TRUE(appended);
    EXPECT_EQ(appended->getQueryInterface()->getRawData(), QByteArray("abc"));

    ElementUpdateData deactivate;
    deactivate.setActive(false);
    peer.socket()->sendTextMessage(CreateRemoteStorageTextMessage(
        RemoteStorageUpdateElement, "{peer-entry}.{peer-element}", EncodeElementText(deactivate)));
    EXPECT_TRUE(
        Testing::WaitUntil([&appended] { return !appended->getQueryInterface()->isActive(); }));
    EXPECT_EQ(appended->getQueryInterface()->getTimestamp(), 7u);

    // A peer that maps one of its uuids onto an entry of another storage cannot remove it.
    peer.socket()->sendTextMessage(CreateRemoteStorageTextMessage(
        RemoteStorageIdMap, "peer", EncodeIdMapText({{"{hostile}", foreign->getUuid()}})));
    peer.socket()->sendTextMessage(
        CreateRemoteStorageTextMessage(RemoteStorageDeleteEntry, "{hostile}", QVariant()));
    peer.socket()->sendTextMessage(CreateRemoteStorageTextMessage(
        RemoteStorageCreateElement, "{peer-entry}.{barrier}", EncodeElementText(element)));
    ASSERT_EQ(waitForIdMap(peer, 2).size(), 1);
    EXPECT_TRUE(entries()->getDataEntryByUuid(foreign->getUuid()));

    peer.socket()->sendTextMessage(
        CreateRemoteStorageTextMessage(RemoteStorageDeleteEntry, "{peer-entry}", QVariant()));
    const QString createdUuid = created->getUuid();
    EXPECT_TRUE(Testing::WaitUntil([&] { return !entries()->getDataEntryByUuid(createdUuid); }));
}

TEST_F(RemoteStorageTest, ServerAnswersEachRequestAndSendsItsChangeOnlyToTheOtherPeers)
{
    const int port = RemoteStorageTestServe("shots");
    ASSERT_NE(port, 0);
    const auto served = addEntry("shots", "served");
    ASSERT_TRUE(served);
    RawPeer writer;
    RawPeer watcher;
    for (RawPeer *peer : {&writer, &watcher}) {
        ASSERT_TRUE(peer->open(LoopbackUrl(port)));
        peer->socket()->sendTextMessage(initText("shots", peer == &writer ? "writer" : "watcher"));
        ASSERT_TRUE(peer->waitForMessages(1));
    }
    // The writer's uuid of the served entry.
    writer.socket()->sendTextMessage(CreateRemoteStorageTextMessage(
        RemoteStorageIdMap, "writer", EncodeIdMapText({{"{w-entry}", served->getUuid()}})));

    ElementUpdateData element;
    element.setTimestamp(3);
    element.setActive(true);
    element.setRawData(QByteArray("abc"));
    ElementUpdateData deactivate;
    deactivate.setActive(false);
    struct Request
    {
        const char *name;
        int command;
        QString path;
        QString data;
        QString answer; // the command of the writer's answer
        QString seen;   // what the watcher receives of it; empty: nothing
    };
    const QList<Request> requests = {
        {"append", RemoteStorageCreateElement, "{w-entry}.{w-element}", EncodeElementText(element),
         "id-map", "create-element"},
        {"update", RemoteStorageUpdateElement, "{w-entry}.{w-element}",
         EncodeElementText(deactivate), "applied", "update-element"},
        {"append to an unknown entry", RemoteStorageCreateElement, "{w-other}.{w-element}",
         EncodeElementText(element), "refused", ""},
        {"update of an unknown element", RemoteStorageUpdateElement, "{w-entry}.{w-none}",
         EncodeElementText(deactivate), "refused", ""},
        {"removal", RemoteStorageDeleteEntry, "{w-entry}", QString(), "applied", "delete-entry"},
    };
    for (const Request &request : requests) {
        const int writerBefore = writer.received.size();
        const int watcherBefore = watcher.received.size();
        writer.socket()->sendTextMessage(CreateRemoteStorageTextMessage(
            request.command, request.path,
            request.data.isNull() ? QVariant() : QVariant(request.data)));
        ASSERT_TRUE(writer.waitForMessages(writerBefore + 1)) << request.name;
        const RemoteStorageMessage answer =
            RemoteStorageMessage::fromText(writer.received.at(writerBefore));
        EXPECT_EQ(answer.command, request.answer) << request.name;
        if (answer.command != "id-map") {
            EXPECT_EQ(answer.path, request.path) << request.name;
        }
        if (request.seen.isEmpty())
            continue;
        ASSERT_TRUE(watcher.waitForMessages(watcherBefore + 1)) << request.name;
        EXPECT_EQ(RemoteStorageMessage::fromText(watcher.received.at(watcherBefore)).command,
                  request.seen)
            << request.name;
    }
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return !entries()->getDataEntryByUuid(served->getUuid()); }));
    // The writer got its answers and none of its own changes back.
    QStringList commands;
    for (const QString &text : writer.received.mid(1))
        commands << RemoteStorageMessage::fromText(text).command;
    EXPECT_EQ(commands, QStringList({"id-map", "applied", "refused", "refused", "applied"}));
}

TEST_F(RemoteStorageTest, ClientSendsWritesOfItsStorageToTheServerAndFailsThoseNotApplied)
{
    Testing::LogCapture capture;
    QProcess child;
    Testing::StartChild(child, "remote-storage-written-child");
    const int port = Testing::ReadChildLine(child).toInt();
    ASSERT_NE(port, 0);
    // Peers of the child's two storages see what reaches them.
    RawPeer shots;
    RawPeer plain;
    for (RawPeer *peer : {&shots, &plain}) {
        ASSERT_TRUE(peer->open(LoopbackUrl(port)));
        peer->socket()->sendTextMessage(peer == &shots ? initText("shots", "shots-watcher")
                                                       : initText("plain", "plain-watcher"));
        ASSERT_TRUE(peer->waitForMessages(1));
    }
    const QString keptUuid =
        QJsonDocument::fromJson(lastOf(plain, "init").data.toByteArray()).object().keys().value(0);
    ASSERT_FALSE(keptUuid.isEmpty());

    // Client storages named like the served ones are the mirrors.
    ASSERT_TRUE(RemoteStorageTestCreate("remote-storage-client", "shots",
                                        LoopbackUrl(port, "path=shots&id=w1")));
    ASSERT_TRUE(RemoteStorageTestCreate("remote-storage-client", "plain",
                                        LoopbackUrl(port, "path=plain&id=w2")));
    std::shared_ptr<AppData::Interfaces::DataEntryInterface> values;
    std::shared_ptr<AppData::Interfaces::DataEntryInterface> kept;
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            values = entries()->getDataEntryByName("mirrored", "values");
            kept = entries()->getDataEntryByName("mirrored", "kept");
            return values && kept &&
                   values->getQueryInterface()->getNumberOfDataElements(AppData::AllElements) == 1;
        },
        15000));

    // The peer of "shots" receives each write of the mirror once the server applied it.
    int written = answers(shots, "create-element").size();
    const QString element = values->getManipulationInterface()->appendDataElement(
        5, AppData::parsed, 2.5, Notification::PostCreate);
    ASSERT_FALSE(element.isEmpty());
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return answers(shots, "create-element").size() > written; }));
    quint64 timestamp = 0;
    DecodeElementText(answers(shots, "create-element").last().data.toString())
        .getTimestamp(timestamp);
    EXPECT_EQ(timestamp, 5u);
    written = answers(shots, "update-element").size();
    EXPECT_TRUE(
        values->getManipulationInterface()->changeDataElementActivationByUuid(element, false));
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return answers(shots, "update-element").size() > written; }));
    bool active = true;
    EXPECT_TRUE(DecodeElementText(answers(shots, "update-element").last().data.toString())
                    .getActive(active));
    EXPECT_FALSE(active);
    written = answers(shots, "create-entry").size();
    const auto added = addEntry("shots", "added");
    ASSERT_TRUE(added);
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return answers(shots, "create-entry").size() > written; }));
    RemoteEntryData record;
    ASSERT_TRUE(DecodeEntryDataText(answers(shots, "create-entry").last().data.toString(), record));
    EXPECT_EQ(record.name, "added");
    written = answers(shots, "delete-entry").size();
    EXPECT_TRUE(entries()->removeDataEntry(added->getUuid()));
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return answers(shots, "delete-entry").size() > written; }));
    EXPECT_EQ(values->getQueryInterface()->getNumberOfDataElements(AppData::AllElements), 2u);

    // The child's "plain" is no served storage: its changes are not sent, so the mirror keeps
    // an entry that the server has removed meanwhile, and the server refuses the append.
    plain.socket()->sendTextMessage(CreateRemoteStorageTextMessage(
        RemoteStorageIdMap, "plain-watcher", EncodeIdMapText({{"{gone}", keptUuid}})));
    plain.socket()->sendTextMessage(
        CreateRemoteStorageTextMessage(RemoteStorageDeleteEntry, "{gone}", QVariant()));
    ASSERT_TRUE(Testing::WaitUntil([&] { return !answers(plain, "applied").isEmpty(); }, 15000));
    EXPECT_TRUE(kept->getManipulationInterface()
                    ->appendDataElement(6, AppData::parsed, 3.5, Notification::PostCreate)
                    .isEmpty());
    EXPECT_EQ(kept->getQueryInterface()->getNumberOfDataElements(AppData::AllElements), 1u);
    EXPECT_TRUE(capture.contains("server refused"));

    // Without the server a write fails at once: the child ends when "w1" has gone.
    ASSERT_TRUE(RemoteStorageTestRepository()->getStorageInterface()->removeStorage(
        "shots", Notification::PostDelete));
    EXPECT_TRUE(Testing::WaitForChildEnd(child, 25000));
    ASSERT_TRUE(Testing::WaitUntil([] {
        return RemoteStorageTestConfigValue("appdata.storages.remote_clients.w2.status") ==
               "disconnected";
    }));
    EXPECT_TRUE(kept->getManipulationInterface()
                    ->appendDataElement(7, AppData::parsed, 4.5, Notification::PostCreate)
                    .isEmpty());
    EXPECT_TRUE(capture.contains("not connected to the server"));
}

TEST_F(RemoteStorageTest, ServerRefusesHostilePeersWithoutHarm)
{
    Testing::LogCapture capture;
    const int port = RemoteStorageTestServe("shots", "token=s3cret");
    ASSERT_NE(port, 0);
    const auto entry = addEntry("shots", "kept");
    ASSERT_TRUE(entry);

    RawPeer withoutToken;
    ASSERT_TRUE(withoutToken.open(LoopbackUrl(port)));
    EXPECT_TRUE(withoutToken.waitForClose());

    RawPeer hostileId;
    ASSERT_TRUE(hostileId.open(LoopbackUrl(port, "token=s3cret")));
    hostileId.socket()->sendTextMessage(initText("shots", "x.y"));
    EXPECT_TRUE(hostileId.waitForClose());
    EXPECT_TRUE(hostileId.received.isEmpty());
    EXPECT_FALSE(RemoteStorageTestConfigExists("appdata.storages.remote_server"));

    const quint64 limit = Bramlet::AppConfig::Backends::utils::RemoteLimits::maxMessageSize();
    Bramlet::AppConfig::Backends::utils::RemoteLimits::setMaxMessageSize(1024);
    RawPeer oversized;
    ASSERT_TRUE(oversized.open(LoopbackUrl(port, "token=s3cret")));
    oversized.socket()->sendTextMessage(initText("shots", QString(4096, 'x')));
    EXPECT_TRUE(oversized.waitForClose());
    Bramlet::AppConfig::Backends::utils::RemoteLimits::setMaxMessageSize(limit);

    // Malformed frames, and binary frames on a text connection, are dropped; the peer stays.
    RawPeer good;
    ASSERT_TRUE(good.open(LoopbackUrl(port, "token=s3cret")));
    good.socket()->sendTextMessage(initText("shots", "good"));
    ASSERT_TRUE(good.waitForMessages(1));
    good.socket()->sendTextMessage("{not json");
    good.socket()->sendTextMessage(R"({"command":"grow","path":"shots"})");
    // A name given twice (the earlier value an object) refuses the whole frame.
    const RemoteEntryData twice("twice", "remote", EntryCategory(AppData::Binary, QString()),
                                "shots", AppData::Persistent, 0);
    good.socket()->sendTextMessage(CreateRemoteStorageTextMessage(RemoteStorageCreateEntry,
                                                                  "shots.{t}",
                                                                  EncodeEntryDataText(twice))
                                       .replace(0, 1, R"({"path":{"t":1},)"));
    good.socket()->sendTextMessage(R"({"command":"create-entry","path":"shots.{a}","data":"zz"})");
    good.socket()->sendBinaryMessage(
        CreateRemoteStorageBinaryMessage(RemoteStorageDeleteEntry, entry->getUuid(), QVariant()));
    good.socket()->sendBinaryMessage("qbjs");
    sendCreateEntry(good, "late", "{b}");
    EXPECT_EQ(waitForIdMap(good, 0).size(), 1);
    EXPECT_EQ(good.socket()->state(), QAbstractSocket::ConnectedState);
    EXPECT_TRUE(entries()->getDataEntryByUuid(entry->getUuid()));
    EXPECT_TRUE(entries()->getDataEntryByName("remote", "late"));
    EXPECT_FALSE(entries()->getDataEntryByName("remote", "twice"));
    EXPECT_TRUE(capture.contains("refused"));

    // Initialising again under another id leaves no status behind for the first one.
    good.socket()->sendTextMessage(initText("shots", "better"));
    ASSERT_TRUE(Testing::WaitUntil(
        [] { return RemoteStorageTestConfigExists("appdata.storages.remote_server.better"); }));
    EXPECT_TRUE(Testing::WaitUntil(
        [] { return !RemoteStorageTestConfigExists("appdata.storages.remote_server.good"); }));
}

TEST_F(RemoteStorageTest, ServerClosesPeersAboveThePendingLimitAndServesOn)
{
    Testing::LogCapture capture;
    const int port = RemoteStorageTestServe("shots");
    ASSERT_NE(port, 0);
    const auto server = RemoteStorageTestNode<RemoteStorageServer>("shots");
    RawPeer first;
    RawPeer second;
    for (RawPeer *peer : {&first, &second}) {
        ASSERT_TRUE(peer->open(LoopbackUrl(port)));
        peer->socket()->sendTextMessage(initText("shots", "slow"));
        ASSERT_TRUE(peer->waitForMessages(1));
    }

    // Large changes sent from the server's own thread while the peers, in this blocked thread,
    // read nothing: once the socket buffers are full, bytes stay unwritten beyond a limit of 0
    // and each peer is closed in the middle of a broadcast.
    const quint64 limit = Bramlet::AppConfig::Backends::utils::RemoteLimits::maxPendingBytes();
    Bramlet::AppConfig::Backends::utils::RemoteLimits::setMaxPendingBytes(0);
    ElementUpdateData element;
    element.setTimestamp(1);
    element.setRawData(QByteArray(512 * 1024, 'x'));
    QMetaObject::invokeMethod(
        server.get(),
        [&server, &element] {
            for (int change = 0; change < 64; ++change)
                server->onElementSerialized("{entry}", "{element}", element);
        },
        Qt::BlockingQueuedConnection);
    Bramlet::AppConfig::Backends::utils::RemoteLimits::setMaxPendingBytes(limit);
    // Each peer sees the close only after reading what the socket buffers held before it: some
    // megabytes, which a loaded machine may take seconds to get through.
    EXPECT_TRUE(first.waitForClose(30000));
    EXPECT_TRUE(second.waitForClose(30000));
    EXPECT_TRUE(capture.contains("closing a connection that does not read"));

    RawPeer next;
    ASSERT_TRUE(next.open(LoopbackUrl(port)));
    next.socket()->sendTextMessage(initText("shots", "next"));
    EXPECT_TRUE(next.waitForMessages(1));
}

TEST_F(RemoteStorageTest, ClientFollowsItsControlAndReportsAClosedServer)
{
    const int port = RemoteStorageTestServe("shots");
    ASSERT_NE(port, 0);
    ASSERT_TRUE(RemoteStorageTestCreate("remote-storage-client", "link",
                                        LoopbackUrl(port, "path=shots&id=c1")));
    EXPECT_TRUE(Testing::WaitUntil([] {
        return RemoteStorageTestConfigValue("appdata.storages.remote_clients.c1.status") ==
               "established";
    }));
    EXPECT_TRUE(Testing::WaitUntil(
        [] { return RemoteStorageTestConfigExists("appdata.storages.remote_server.c1"); }));
    const auto client = RemoteStorageTestNode<RemoteStorageClient>("link");
    ASSERT_TRUE(client);
    EXPECT_TRUE(client->isConnected());

    // The control attribute closes and reopens the connection; other words do nothing.
    const auto status = [] {
        return RemoteStorageTestConfigValue("appdata.storages.remote_clients.c1.status");
    };
    const auto control = [](const QString &command) {
        Bramlet::AppConfig::utils::RepositoryProvider::getInstance()
            ->getAttributesManipulationInterface()
            ->writeAttributeValue("appdata.storages.remote_clients.c1.control", command,
                                  Notification::AnyUpdatePoint);
    };
    control("close");
    EXPECT_TRUE(Testing::WaitUntil([&] { return status() == "disconnected"; }));
    EXPECT_TRUE(Testing::WaitUntil(
        [] { return !RemoteStorageTestConfigExists("appdata.storages.remote_server.c1"); }));
    control("Connect");
    control("connect");
    EXPECT_TRUE(Testing::WaitUntil([&] { return status() == "established"; }));
    EXPECT_TRUE(Testing::WaitUntil(
        [] { return RemoteStorageTestConfigExists("appdata.storages.remote_server.c1"); }));

    ASSERT_TRUE(RemoteStorageTestRepository()->getStorageInterface()->removeStorage(
        "shots", Notification::PostDelete));
    EXPECT_TRUE(Testing::WaitUntil([] {
        return RemoteStorageTestConfigValue("appdata.storages.remote_clients.c1.status") ==
               "disconnected";
    }));
}

TEST_F(RemoteStorageTest, MirrorsStorageOfAnotherProcessInOrder)
{
    QProcess child;
    Testing::StartChild(child, "remote-storage-serving-child");
    const int port = Testing::ReadChildLine(child).toInt();
    ASSERT_NE(port, 0);
    ASSERT_TRUE(RemoteStorageTestCreate("memory-test", "shots", QVariant()));
    ASSERT_TRUE(RemoteStorageTestCreate("remote-storage-client", "link",
                                        LoopbackUrl(port, "path=shots&id=parent")));

    std::shared_ptr<AppData::Interfaces::DataEntryInterface> mirrored;
    EXPECT_TRUE(Testing::WaitUntil(
        [&mirrored] {
            mirrored = entries()->getDataEntryByName("mirrored", "values");
            return mirrored && mirrored->getQueryInterface()->getNumberOfDataElements(
                                   AppData::AllElements) == 5;
        },
        15000));
    ASSERT_TRUE(mirrored);
    QHash<QString, QPair<QString, QString>> stored;
    RemoteStorageTestRepository()
        ->getStorageInterface()
        ->getStorage("shots")
        ->getQueryInterface()
        ->getDataEntriesInformation(stored);
    const QList<QPair<QString, QString>> expected{{"mirrored", "values"}};
    EXPECT_EQ(stored.values(), expected);
    QList<quint64> stamps;
    QList<double> values;
    for (quint64 index = 0; index < 5; ++index) {
        const auto element = mirrored->getQueryInterface()->getDataElementByIndex(index);
        ASSERT_TRUE(element);
        stamps << element->getQueryInterface()->getTimestamp();
        values << element->getQueryInterface()->getParsedData()->toDouble();
    }
    EXPECT_EQ(stamps, QList<quint64>({1, 2, 3, 4, 5}));
    EXPECT_EQ(values, QList<double>({1.5, 3.0, 4.5, 6.0, 7.5}));

    // Dropping the client ends the connection, and with it the serving child.
    ASSERT_TRUE(RemoteStorageTestRepository()->getStorageInterface()->removeStorage(
        "link", Notification::PostDelete));
    EXPECT_TRUE(Testing::WaitForChildEnd(child, 25000));
    EXPECT_EQ(child.exitCode(), 0);
}

TEST_F(RemoteStorageTest, ServerRefusesAPayloadThatDoesNotDecodeAloneAndSaysSo)
{
    Testing::LogCapture capture;
    const int port = RemoteStorageTestServe("shots");
    ASSERT_NE(port, 0);
    RawPeer peer;
    ASSERT_TRUE(peer.open(LoopbackUrl(port)));
    peer.socket()->sendTextMessage(initText("shots", "peer"));
    ASSERT_TRUE(peer.waitForMessages(1));

    const auto message = [](const QString &command, const QString &path, const QString &data) {
        return QString(R"({"command":"%1","path":"%2","data":"%3"})").arg(command, path, data);
    };
    struct Case
    {
        const char *name;
        QString text;
        QString path;
    };
    const QList<Case> cases = {
        {"a font with a corrupt body",
         message("create-element", "{e}.{f}",
                 RemoteTests::RemoteDataOf(RemoteTests::CorruptFontStream())),
         "{e}.{f}"},
        {"a date-time in an unknown zone",
         message("update-element", "{e}.{t}",
                 RemoteTests::RemoteDataOf(RemoteTests::UnknownZoneDateTimeStream())),
         "{e}.{t}"},
        {"text that is no entry record",
         message("create-entry", "shots.{r}", EncodeRemoteStorageValue(QString("zz"))),
         "shots.{r}"},
        {"an element document naming a member twice",
         message("create-element", "{e}.{n}",
                 EncodeRemoteStorageValue(QString(R"({"active":{"t":1},"active":true})"))),
         "{e}.{n}"},
        {"text that is no element document",
         message("create-element", "{e}.{d}", EncodeRemoteStorageValue(QString("[1]"))), "{e}.{d}"},
    };
    for (const Case &c : cases) {
        const int before = answers(peer, "refused").size();
        peer.socket()->sendTextMessage(c.text);
        ASSERT_TRUE(Testing::WaitUntil([&] { return answers(peer, "refused").size() > before; }))
            << c.name;
        EXPECT_EQ(answers(peer, "refused").last().path, c.path) << c.name;
    }
    EXPECT_TRUE(capture.contains("refused a payload that does not decode command=create-element"));

    sendCreateEntry(peer, "kept", "{k}");
    EXPECT_EQ(waitForIdMap(peer, 0).size(), 1);
    EXPECT_EQ(peer.socket()->state(), QAbstractSocket::ConnectedState);
}

TEST_F(RemoteStorageTest, ServerGivesAClientWithoutIdAnIdOfItsOwn)
{
    const int port = RemoteStorageTestServe("shots");
    ASSERT_NE(port, 0);
    RawPeer withoutData;
    ASSERT_TRUE(withoutData.open(LoopbackUrl(port)));
    withoutData.socket()->sendTextMessage(R"({"command":"init","path":"shots"})");
    ASSERT_TRUE(withoutData.waitForMessages(1));
    EXPECT_EQ(RemoteStorageMessage::fromText(withoutData.received.at(0)).command, "init");

    // A client whose URL has no "id" mirrors like any other.
    ASSERT_TRUE(
        RemoteStorageTestCreate("remote-storage-client", "link", LoopbackUrl(port, "path=shots")));
    // Each has a status with its address under an id of the uuid form.
    ASSERT_TRUE(Testing::WaitUntil([] {
        const QStringList ids = statusIds();
        for (const QString &id : ids)
            if (QUuid::fromString(id).isNull() ||
                RemoteStorageTestConfigValue("appdata.storages.remote_server." + id) != "127.0.0.1")
                return false;
        return ids.size() == 2;
    }));
    withoutData.socket()->close();
    EXPECT_TRUE(Testing::WaitUntil([] { return statusIds().size() == 1; }));
}

TEST_F(RemoteStorageTest, ServerDecodesACostlyFrameWithoutHoldingUpOtherPeers)
{
    const int port = RemoteStorageTestServe("shots");
    ASSERT_NE(port, 0);
    RawPeer good;
    RawPeer hostile;
    for (RawPeer *peer : {&good, &hostile}) {
        ASSERT_TRUE(peer->open(LoopbackUrl(port)));
        peer->socket()->sendTextMessage(initText("shots", peer == &good ? "good" : "hostile"));
        ASSERT_TRUE(peer->waitForMessages(1));
    }

    // Frames of 130 KB that inflate to 64 MiB each, every one followed by a small frame that is
    // answered at once.
    const QString bomb = QString(R"({"command":"create-element","path":"{e}.{b}","data":"%1"})")
                             .arg(RemoteTests::InflationBombData());
    const QString small = R"({"command":"id-map","path":"sentinel","data":"zz"})";
    for (int frame = 0; frame < 5; ++frame) {
        hostile.socket()->sendTextMessage(bomb);
        hostile.socket()->sendTextMessage(small);
    }
    const auto sentinels = [&hostile] {
        int count = 0;
        for (const RemoteStorageMessage &message : answers(hostile, "refused"))
            count += message.path == "sentinel" ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(Testing::WaitUntil([&] { return sentinels() >= 1; }, 60000));
    // The second costly frame is being decoded now; the other peer does not wait for it.
    sendCreateEntry(good, "quick", "{q}");
    ASSERT_TRUE(Testing::WaitUntil([&good] { return !answers(good, "id-map").isEmpty(); }, 60000));
    EXPECT_EQ(sentinels(), 1);
}

} // namespace
