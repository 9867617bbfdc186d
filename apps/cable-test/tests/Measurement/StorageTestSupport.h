#pragma once

// What the storage-controller and result-handler cases share: a device of their own in the real
// configuration repository, a catalogue in a SQLite file whose selections are published as the
// catalogue pages publish them, measurement files in the test's folder, and the storage requests
// and their reports at the device's request and response paths.
#include "../Analysis/TestDataSupport.h"

#include <DacUtils/GetOrCreateDataEntry.h>
#include <DacUtils/StorageContainerRequest.h>
#include <Measurement/DacMeasurementStorageController.h>
#include <Measurement/ResultDataHandler.h>

#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Customer/CustomerV1.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Location/LocationV1.h>
#include <CommonDRELM/Entries/Person/PersonV1.h>
#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>

#include <QCryptographicHash>

namespace PellwickStorageTests {

using Request = DacUtils::StorageContainerRequest;
using PellwickTests::AppData;
using PellwickTests::EntryPtr;

class MeasurementStorageCase : public PellwickTests::TestDataTest
{
protected:
    void SetUp() override
    {
        PellwickTests::TestDataTest::SetUp();
        if (HasFatalFailure())
            return;
        device = Testing::UniqueName(QStringLiteral("DAC"));
        catalog = openStorage(QStringLiteral("catalog.cdac"));
        ASSERT_FALSE(catalog.isEmpty());
    }
    void TearDown() override
    {
        handler.reset();
        controller.reset();
        statusRecorder.reset();
        // The storages the controller opened are the test's to close.
        const QStringList open =
            AppData() ? AppData()->getStorageInterface()->getStorageNames() : QStringList();
        for (const QString &name : open) {
            if (opened.contains(name)) {
                EXPECT_TRUE(closeStorage(name)) << qPrintable(name);
            }
        }
        PellwickTests::TestDataTest::TearDown();
    }

    // The storage name of a measurement file: SHA-512 of its simplified path.
    static QString StorageNameOf(const QString &path)
    {
        return QString::fromLatin1(
            QCryptographicHash::hash(path.simplified().toUtf8(), QCryptographicHash::Sha512)
                .toHex());
    }

    QString devicePath(const QStringList &elements) const
    {
        return modulesPath(QStringList{QStringLiteral("dac"), QStringLiteral("devices"), device} +
                           elements);
    }
    // Creates the attribute when it is missing; true once the value is stored.
    static bool write(const QString &path, const QVariant &value)
    {
        if (!PellwickTests::Exists(path))
            return Testing::CreateAttribute(PellwickTests::AppConfig(), path, value);
        return Testing::WriteAttribute(PellwickTests::AppConfig(), path, value);
    }
    static QString text(const QString &path) { return PellwickTests::Read(path).toString(); }

    // A new element of a new catalogue entry of T, selected under <modules>/catalog/dac/<name>;
    // the element's uuid.
    template<typename T>
    QString select(const QString &name, const QMap<QString, QVariant> &properties)
    {
        const EntryPtr entry = PellwickTests::AddTestDataEntry<T>(catalog);
        if (!entry)
            return QString();
        const QString element =
            PellwickTests::AppendTestData(entry, PellwickTests::MakeTestDataEntry<T>(properties));
        catalogEntries[name] = entry->getUuid();
        EXPECT_TRUE(write(modulesPath({"catalog", "dac", name, "entry"}), entry->getUuid()));
        EXPECT_TRUE(write(modulesPath({"catalog", "dac", name, "current"}), element));
        return element;
    }
    // One more element of the entry selected under the name, selected in its turn.
    template<typename T>
    QString selectAnother(const QString &name, const QMap<QString, QVariant> &properties)
    {
        const auto entry =
            AppData()->getDataEntryInterface()->getDataEntryByUuid(catalogEntries.value(name));
        if (!entry)
            return QString();
        const QString element =
            PellwickTests::AppendTestData(entry, PellwickTests::MakeTestDataEntry<T>(properties));
        EXPECT_TRUE(write(modulesPath({"catalog", "dac", name, "current"}), element));
        return element;
    }
    // A selection of every kind; the element uuids by catalogue name.
    QMap<QString, QString> selectAll(const QStringList &leaveOut = {})
    {
        using namespace CommonDRELM::Entries;
        QMap<QString, QString> selected;
        const auto take = [&](const QString &name, const QString &element) {
            selected.insert(name, element);
        };
        if (!leaveOut.contains("procedure"))
            take("procedure", select<Procedure::ProcedureV1>("procedure", {{"Name", "Routine"}}));
        if (!leaveOut.contains("location"))
            take("location", select<Location::LocationV1>("location", {{"Location", "North"}}));
        if (!leaveOut.contains("tester"))
            take("tester", select<Person::PersonV1>("tester", {{"Name", "Ada"}}));
        if (!leaveOut.contains("cable"))
            take("cable", select<Cable::CableV1>("cable", {{"Name", "Feeder 7"}}));
        if (!leaveOut.contains("customer"))
            take("customer", select<Customer::CustomerV1>("customer", {{"Company", "Grid"}}));
        return selected;
    }

    // A device of its own for the next row of a table; what earlier rows opened stays open.
    void newDevice()
    {
        handler.reset();
        controller.reset();
        statusRecorder.reset();
        statuses.clear();
        device = Testing::UniqueName(QStringLiteral("DAC"));
    }

    void startController()
    {
        controller =
            std::make_shared<Measurement::DacMeasurementStorageController>(context, device);
        // Made before the recorder, so that it records the controller's writes alone.
        ASSERT_TRUE(write(devicePath({"response", "catalog"}), QVariant::fromValue(Request())));
        statusRecorder = std::make_shared<Utilities::NotificationWrapper>(
            devicePath({"response", "catalog"}), true, false);
        statusRecorder->connectUpdateHandler<Request>(
            [this](const Request &request) { statuses << request.getStorageStatus(); });
        statusRecorder->setActive(true);
        ASSERT_TRUE(controller->initializeStorageController());
    }

    Request response() const
    {
        const QVariant value = PellwickTests::Read(devicePath({"response", "catalog"}));
        return value.canConvert<Request>() ? value.value<Request>() : Request();
    }
    void request(const Request &value)
    {
        ASSERT_TRUE(write(devicePath({"request", "catalog"}), QVariant::fromValue(value)));
    }
    void requestOpen(const QString &fileName)
    {
        Request create;
        ASSERT_TRUE(create.setCreateRequest(filePath(fileName), QStringLiteral("sqlite")));
        opened << StorageNameOf(filePath(fileName));
        request(create);
    }
    void requestClose()
    {
        Request close;
        close.setStorageStatus(Request::eDelete);
        request(close);
    }
    // True once the device reports the status (and, when given, the storage name), and the
    // report has reached the recorder.
    bool waitForStatus(const Request::StorageStatus &status, const QString &name = QString())
    {
        return Testing::WaitUntil(
            [&] {
                const Request current = response();
                return current.getStorageStatus() == status &&
                       (name.isEmpty() || current.getStorageName() == name) &&
                       !statuses.isEmpty() && statuses.last() == status;
            },
            PellwickTests::cWaitMilliseconds);
    }
    // Opens the file through the controller; the storage's name once it is prepared.
    QString openPrepared(const QString &fileName)
    {
        requestOpen(fileName);
        const QString name = StorageNameOf(filePath(fileName));
        return waitForStatus(Request::eLoaded, name) ? name : QString();
    }

    // The uuids of the entries of the storage with that classification and name.
    QStringList storedEntries(const QString &storageName, const QString &classification,
                              const QString &name = QStringLiteral("drelm")) const
    {
        QHash<QString, QPair<QString, QString>> information;
        if (const auto stored = storage(storageName))
            stored->getQueryInterface()->getDataEntriesInformation(information);
        QStringList uuids;
        for (auto it = information.cbegin(); it != information.cend(); ++it)
            if (it.value() == qMakePair(classification, name))
                uuids << it.key();
        return uuids;
    }
    static QStringList ElementUuids(const EntryPtr &entry)
    {
        QStringList uuids;
        if (!entry)
            return uuids;
        for (const auto &element : entry->getQueryInterface()->getDataElements(
                 Bramlet::AppData::AllElements,
                 Bramlet::AppData::Interfaces::DataEntryQueryInterface::PassThroughFilter()))
            uuids << element->getUuid();
        return uuids;
    }
    static EntryPtr Entry(const QString &uuid)
    {
        return AppData()->getDataEntryInterface()->getDataEntryByUuid(uuid);
    }

    QString device;
    QString catalog;
    QHash<QString, QString> catalogEntries;
    QStringList opened;
    std::shared_ptr<Measurement::DacMeasurementStorageController> controller;
    std::shared_ptr<Measurement::ResultDataHandler> handler;
    std::shared_ptr<Utilities::NotificationWrapper> statusRecorder;
    QList<int> statuses;
};

} // namespace PellwickStorageTests
