#pragma once

// Measurement files written for a test: tests, shots, the test-to-shot index and time data, in a
// SQLite storage that is closed again before the code under test opens the file.
#include "TestDataSupport.h"

#include <Catalog/DacCatalogStorage.h>
#include <Measurement/DacMeasurementStorageController.h>

#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestShotReferenceV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <QCryptographicHash>
#include <QFile>

namespace PellwickTests {

class MeasurementFileTest : public TestDataTest
{
protected:
    // Starts writing a new file; its entries are made on first use.
    bool beginFile(const QString &fileName)
    {
        file = fileName;
        entries.clear();
        writer = openStorage(fileName);
        return !writer.isEmpty();
    }
    // Closes the written file; true when its storage has left the repository.
    bool endFile() { return closeStorage(writer); }
    // Starts writing a new file as the measurement writes it: through the write-ahead log.
    bool beginLoggedFile(const QString &fileName)
    {
        file = fileName;
        entries.clear();
        Bramlet::AppData::Storages::StorageConnectionOptions options;
        options.connectionMode = Bramlet::AppData::Storages::Create;
        options.loadDataHint = Bramlet::AppData::LoadData;
        options.connectionData =
            Measurement::DacMeasurementStorageController::WritingConnection(filePath(fileName));
        writer = Testing::UniqueName(QStringLiteral("writer"));
        if (!AppData()->getStorageInterface()->createStorage(
                QStringLiteral("sqlite"), writer, options, Bramlet::Notification::PostCreate,
                QString()))
            return false;
        storages << writer;
        return true;
    }
    // The file set of the logged file being written, copied as a killed writer leaves it: the
    // file and its log beside it.
    bool copyLeftOpen(const QString &copyName) const
    {
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            if (!QFile::copy(filePath(file) + suffix, filePath(copyName) + suffix))
                return false;
        }
        return true;
    }

    template<typename T>
    QString write(const T &value, const qint64 &timestamp = 1000,
                  const QString &classification = T::Category(),
                  const QString &name = QStringLiteral("drelm"))
    {
        EntryPtr &entry = entries[classification + QLatin1Char('/') + name];
        if (!entry)
            entry = AddTestDataEntry<T>(writer, classification, name);
        return entry ? AppendTestData(entry, value, timestamp) : QString();
    }
    // The entry, made empty when there is none.
    template<typename T> EntryPtr entry(const QString &classification = T::Category())
    {
        EntryPtr &made = entries[classification + QStringLiteral("/drelm")];
        if (!made)
            made = AddTestDataEntry<T>(writer, classification, QStringLiteral("drelm"));
        return made;
    }
    QString writeTest(const QString &measureMode = QStringLiteral("dac_mode"))
    {
        return write(
            MakeTestDataEntry<CommonDRELM::Entries::Test::TestV1>({{"MeasureMode", measureMode}}));
    }
    QString
    writeShot(const QString &testUuid, const qint64 &timestamp,
              CommonDRELM::Entries::Test::ShotV1 shot = CommonDRELM::Entries::Test::ShotV1())
    {
        shot.set("TestRef", testUuid);
        shot.set("CoreName", QStringLiteral("L1"));
        return write(shot, timestamp);
    }
    QString writeReference(const QString &testUuid, const QString &shotUuid)
    {
        return write(MakeTestDataEntry<CommonDRELM::Entries::Test::TestShotReferenceV1>(
            {{"TestRef", testUuid}, {"ShotDataRef", shotUuid}}));
    }

    // The storages that the code under test opened for the files of the folder, under the names
    // the program gives them, close with the test's own.
    void closeOpenedFiles()
    {
        for (const QString &fileName : QDir(home.path()).entryList(QDir::Files))
            storages << Catalog::DacCatalogStorage::StorageName(filePath(fileName));
        storages.removeDuplicates();
    }

    QByteArray fileHash() const
    {
        QFile content(filePath(file));
        if (!content.open(QIODevice::ReadOnly))
            return QByteArray();
        return QCryptographicHash::hash(content.readAll(), QCryptographicHash::Sha256);
    }
    QFileInfo fileInfo() const { return QFileInfo(filePath(file)); }

    // The classifications of the entries a storage holds in its file.
    static QStringList StoredClassifications(
        const std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> &stored)
    {
        QHash<QString, QPair<QString, QString>> information;
        if (stored)
            stored->getQueryInterface()->getDataEntriesInformation(information);
        QStringList classifications;
        for (const auto &each : qAsConst(information))
            classifications << each.first;
        classifications.sort();
        return classifications;
    }

    QString file;
    QString writer;
    QHash<QString, EntryPtr> entries;
};

} // namespace PellwickTests
