#include "Testing/RepositoryPeer.h"

#include "Testing/ChildProcess.h"
#include "Testing/Helpers.h"

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Backends/BackendCreateData.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryBackendInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>
#include <Bramlet/Notification/Interfaces/NotificationHandleInterface.h>
#include <Bramlet/Notification/Interfaces/NotificationInterface.h>

#include <QMutex>
#include <QTime>
#include <QUrl>

#include <cstdio>

namespace {

QUrl RepositoryPeerUrl(quint16 port)
{
    return QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port));
}

void RepositoryPeerPrint(const QString &line)
{
    static QMutex mutex;
    const QMutexLocker locker(&mutex);
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

int RepositoryPeerMain(const QStringList &)
{
    const auto config = Utilities::GetAppConfigRepositoryInterface();
    const auto data = Utilities::GetAppDataRepositoryInterface();
    if (!config || !data)
        return 1;
    const auto create = [&config](const QString &name, const QVariant &value, int access) {
        return config->getAttributesManipulationInterface()->createAttribute(
            Testing::RepositoryPeerTreePath() + QLatin1Char('.') + name, value,
            Bramlet::Notification::PostCreate, access);
    };
    const int readWrite = Bramlet::AppConfig::ReadWriteAccess;
    if (!create(QStringLiteral("count"), 7, readWrite) ||
        !create(QStringLiteral("label"), QStringLiteral("cable"), readWrite) ||
        !create(QStringLiteral("phases"), QStringList{"L1", "L2", "L3"}, readWrite) ||
        !create(QStringLiteral("start"), QTime(12, 30), readWrite) ||
        !create(QStringLiteral("enabled"), true, readWrite) ||
        !create(QStringLiteral("serial"), QStringLiteral("S-1"), Bramlet::AppConfig::ReadAccess))
        return 2;

    const quint16 backendPort = Testing::UnusedLoopbackPort();
    Bramlet::AppConfig::Backends::BackendCreateDataDetails backend;
    backend.data = RepositoryPeerUrl(backendPort);
    if (!config->getBackendInterface()->createBackend(QStringLiteral("remote-backend-server"),
                                                      QStringLiteral("peer_server"), backend,
                                                      Bramlet::Notification::PostCreate))
        return 3;

    const quint16 storagePort = Testing::UnusedLoopbackPort();
    Bramlet::AppData::Storages::StorageConnectionOptions options;
    options.connectionMode = Bramlet::AppData::Storages::ReadWrite;
    options.loadDataHint = Bramlet::AppData::LoadData;
    options.connectionData = RepositoryPeerUrl(storagePort);
    if (!data->getStorageInterface()->createStorage(
            QStringLiteral("remote-storage-server"), Testing::RepositoryPeerStorageName(), options,
            Bramlet::Notification::PostCreate, QStringLiteral("peer")))
        return 4;
    const auto entries = data->getDataEntryInterface();
    const auto voltage = entries->addDataEntry(
        Testing::RepositoryPeerStorageName(), QStringLiteral("peer"), QStringLiteral("voltage"),
        Bramlet::AppData::Unit, QString(), Bramlet::AppData::Persistent);
    const auto note = entries->addDataEntry(
        Testing::RepositoryPeerStorageName(), QStringLiteral("peer"), QStringLiteral("note"),
        Bramlet::AppData::Text, QString(), Bramlet::AppData::Persistent);
    if (!voltage || !note)
        return 5;
    voltage->getManipulationInterface()->appendDataElement(1, Bramlet::AppData::parsed, 230.0,
                                                           Bramlet::Notification::PostCreate);
    note->getManipulationInterface()->appendDataElement(
        1, Bramlet::AppData::parsed, QStringLiteral("first"), Bramlet::Notification::PostCreate);

    const auto handle = config->getNotificationInterface()->registerUpdateExaminer(
        Testing::RepositoryPeerTreePath() + QStringLiteral(".*"),
        [](const QString &path, const Bramlet::Notification::UpdatePoint &,
           const Bramlet::Notification::UpdateResult &result, const QVariant &,
           const QVariant &value) {
            if (result != Bramlet::Notification::UpdateSucceeded)
                return;
            const QString text = value.userType() == QMetaType::QStringList
                                     ? value.toStringList().join(QLatin1Char(','))
                                     : value.toString();
            RepositoryPeerPrint(path + QLatin1Char('=') + text);
        },
        Bramlet::Notification::PostUpdate);
    // Elements appended to the served entries, by whichever side.
    QList<std::shared_ptr<Bramlet::Notification::Interfaces::NotificationHandleInterface>>
        dataHandles;
    for (const QString &name : {QStringLiteral("voltage"), QStringLiteral("note")}) {
        const QString path = QStringLiteral("peer.") + name;
        dataHandles << data->getNotificationInterface()->registerCreateExaminer(
            path + QStringLiteral(".*"),
            [entries, name, path](const QString &elementPath,
                                  const Bramlet::Notification::CreatePoint &, const bool &result) {
                const auto entry = entries->getDataEntryByName(QStringLiteral("peer"), name);
                QVariant value;
                // The element's path ends in its uuid.
                if (result && entry &&
                    entry->getManipulationInterface()->readDataElementValueByUuid(
                        elementPath.section(QLatin1Char('.'), -1), value))
                    RepositoryPeerPrint(Testing::RepositoryPeerStorageName() + QLatin1Char(':') +
                                        path + QLatin1Char('=') + value.toString());
            },
            Bramlet::Notification::PostCreate);
    }
    RepositoryPeerPrint(QStringLiteral("%1 %2").arg(backendPort).arg(storagePort));
    // Served until the test ends the process.
    Testing::WaitUntil([] { return false; }, 120000);
    Utilities::UnloadCoreLibrary();
    return 0;
}

const Testing::ChildMainRegistration RepositoryPeerRegistration("remote-repository-peer",
                                                                RepositoryPeerMain);

} // namespace
