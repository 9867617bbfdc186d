#pragma once

// What the analysis benchmarks share: a measurement file to build a test in, an analysis
// context published under an instance name, as the analysis application publishes it, and the
// wait for the test selection's loader.
#include <Analysis/DacAnalysisContext.h>
#include <Analysis/DacTestFileLoader.h>

#include <Catalog/DacCatalogStorage.h>

#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <Shared/GuiContexts/GuiContexts.h>

#include <CommonDRELM/DataEntryParserRegistry.h>

#include <Utilities/CoreLibrary.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace AnalysisBenchmarks {

// The framework core with the SQLite storage and the entry parsers; the row is skipped without.
inline bool MeasurementStorageReady(benchmark::State &state)
{
    if (!Utilities::GetAppConfigRepositoryInterface()) {
        state.SkipWithError("no framework core");
        return false;
    }
    static const bool registered = [] {
        Utilities::AddPluginSearchPath(QCoreApplication::applicationDirPath() +
                                       QStringLiteral("/../lib/plugins"));
        CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
        return true;
    }();
    return registered;
}

// A SQLite measurement file at the path, made when missing; null when it cannot be opened.
// storageName is the name the main program gives the file.
inline std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface>
CreateMeasurementFile(const QString &file, QString &storageName)
{
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    Bramlet::AppData::Storages::StorageConnectionOptions options;
    options.connectionMode = Bramlet::AppData::Storages::Create;
    options.loadDataHint = Bramlet::AppData::LoadData;
    options.connectionData = Catalog::DacCatalogStorage::StorageUrl(file).path(QUrl::FullyDecoded);
    storageName = Catalog::DacCatalogStorage::StorageName(file);
    appData->getStorageInterface()->createStorage(QStringLiteral("sqlite"), storageName, options,
                                                  Bramlet::Notification::PostCreate, QString());
    return appData->getStorageInterface()->getStorage(storageName);
}

// Publishes the context under a new analysis instance name of the reader's modules; the name.
inline QString PublishAnalysisContext(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                      const std::shared_ptr<Analysis::DacAnalysisContext> &context)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    const QString name = QUuid::createUuid().toString();
    appConfig->getAttributesManipulationInterface()->createAttribute(
        appConfig->getPathFromPathElements(
            reader->getGuiContextByType(Shared::GuiContexts::Modules) +
            QStringList{"dac", "analysis", "instances", name, "ctx"}),
        QVariant::fromValue(Analysis::DacAnalysisContextConstWeakPtr(context)),
        Bramlet::Notification::PostCreate, 3);
    return name;
}

// Serves the event loop until the condition holds; false after the bound (ms).
inline bool ServeEventsUntil(const std::function<bool()> &condition, const qint64 boundMs)
{
    QElapsedTimer bound;
    bound.start();
    while (!condition()) {
        if (bound.elapsed() > boundMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The loader opens the file; true once it has finished loading, false after the bound (ms).
inline bool LoadedByLoader(Analysis::DacTestFileLoader &loader, const QString &path,
                           const qint64 boundMs)
{
    bool loaded = false;
    const QMetaObject::Connection finished = QObject::connect(
        &loader, &Analysis::DacTestFileLoader::fileLoadingFinished, [&loaded] { loaded = true; });
    loader.setFile(QFileInfo(path));
    loader.startLoading();
    const bool done = ServeEventsUntil([&loaded] { return loaded; }, boundMs);
    QObject::disconnect(finished);
    return done;
}

} // namespace AnalysisBenchmarks
