// Measurement files (.tdac) as the analysis opens them: the loader of the test selection opens
// the file's SQLite storage in the framework core, parses its shots and builds the tables of its
// tests, or the missing test-to-shot index; then the tests and their shots are read.
#include "FuzzSupport.h"
#include "StorageSetUp.h"

#include <Analysis/DacTestFileLoader.h>
#include <Catalog/DacCatalogStorage.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>

#include <cstdint>

namespace {

const QTemporaryDir &TdacLoaderFuzzSetUp()
{
    static const QTemporaryDir folder;
    static const bool ready = folder.isValid() && Fuzz::LoadStorageCore(QDir(folder.path()));
    Fuzz::Check(ready);
    return folder;
}

QByteArray TdacLoaderFuzzRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Input: the bytes of the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QTemporaryDir &folder = TdacLoaderFuzzSetUp();
    const QString path = folder.filePath(QStringLiteral("input.tdac"));
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    {
        QFile file(path);
        Fuzz::Check(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }

    {
        Analysis::DacTestFileLoader loader;
        bool loaded = false;
        bool indexed = false;
        QObject::connect(&loader, &Analysis::DacTestFileLoader::fileLoadingFinished,
                         [&loaded] { loaded = true; });
        QObject::connect(&loader, &Analysis::DacTestFileLoader::indexBuildingFinished,
                         [&indexed] { indexed = true; });
        loader.setFile(QFileInfo(path));
        Fuzz::Check(loader.startLoading());
        // Every load ends, whatever the file holds.
        Fuzz::Check(Fuzz::WaitUntil([&loaded] { return loaded; }));
        if (loader.getStatus() == Analysis::DacTestFileLoader::IndexMissing) {
            loader.buildIndex();
            Fuzz::Check(Fuzz::WaitUntil([&indexed] { return indexed; }));
        }
        const auto file = loader.getTestFile();
        for (const auto &test : file->getTestInformations()) {
            const auto information = file->getTestDataInformation(test.getTestUuid());
            for (const QString &shot : information.getShotUuids())
                information.getShot(shot);
        }
        QThreadPool::globalInstance()->waitForDone(Fuzz::StorageWaitMs);
    }
    // Opening a file for analysis never changes it.
    Fuzz::Check(TdacLoaderFuzzRead(path) == bytes);

    // The storage leaves the repository with its entries, as when the file is closed.
    Fuzz::Check(Fuzz::CloseStorage(Catalog::DacCatalogStorage::StorageName(path)));
    return 0;
}
