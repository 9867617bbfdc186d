#include "CoreLibrary.h"

#include "Utilities/FrameworkLibrary_p.h"

#include <Bramlet/Core/CoreInterface.h>
#include <Bramlet/Core/InterfaceHash.h>

#include <QMutex>

#include <atomic>
#include <vector>

namespace Bramlet::Core {

using CoreInterfaceLoader = Utilities::TypedLibraryFunctionLoader<CoreInterface *(*)()>;
using CoreLocalizationLoader =
    Utilities::TypedLibraryFunctionLoader<bool (*)(std::weak_ptr<CoreLocalizationInterface> *)>;

// The framework core with its two further exports.
class CoreLoader : public Utilities::FrameworkLibrary
{
public:
    CoreLoader(const QString &libraryName, const int &version, const QString &interfaceHash,
               const QStringList &pluginSearchPaths)
        : FrameworkLibrary(libraryName, version, interfaceHash)
        , m_coreInterface(QStringLiteral("getCoreInterface"), resolveExport("getCoreInterface"))
        , m_localization(QStringLiteral("getLocalizationInterface"),
                         resolveExport("getLocalizationInterface"))
    {
        start(pluginSearchPaths);
    }

    // The started core's interface, or null.
    CoreInterface *getCoreInterface() const
    {
        if (!getLoadedLibrary() || !m_coreInterface.getFunction())
            return nullptr;
        return m_coreInterface.getFunction()();
    }

    std::shared_ptr<CoreLocalizationInterface> getLocalizationInterface() const
    {
        if (!getLoadedLibrary() || !m_localization.getFunction())
            return nullptr;
        std::weak_ptr<CoreLocalizationInterface> localization;
        if (!m_localization.getFunction()(&localization))
            return nullptr;
        return localization.lock();
    }

private:
    CoreInterfaceLoader m_coreInterface;
    CoreLocalizationLoader m_localization;
};

} // namespace Bramlet::Core

namespace Utilities {
namespace {

QStringList &CoreLibrarySearchPaths()
{
    static QStringList paths;
    return paths;
}

struct ProcessCoreLoader : Bramlet::Core::CoreLoader
{
    ProcessCoreLoader()
        : CoreLoader(QStringLiteral("Bramlet"), 1,
                     QString::fromLatin1(Bramlet::Core::InterfaceHash), CoreLibrarySearchPaths())
    {}
};

using ProcessCoreLibrary = ProcessWideLibrary<ProcessCoreLoader>;

// The functions waiting for the core; called is set once they have been called.
struct CoreLibraryWaiters
{
    QMutex mutex;
    std::vector<std::function<void()>> functions;
    std::atomic<bool> called{false};
};

CoreLibraryWaiters &CoreLibraryWaiting()
{
    static CoreLibraryWaiters waiters;
    return waiters;
}

// The loader, made (and the core loaded) by the first call. The waiting functions run once the
// core is there, after the loader's construction, so that they may ask for the core themselves.
const ProcessCoreLoader *CoreLibraryLoader()
{
    const ProcessCoreLoader *loader = ProcessCoreLibrary::instance();
    CoreLibraryWaiters &waiters = CoreLibraryWaiting();
    if (waiters.called.load(std::memory_order_acquire) || !loader || !loader->getCoreInterface())
        return loader;
    std::vector<std::function<void()>> functions;
    {
        const QMutexLocker locker(&waiters.mutex);
        if (waiters.called.load(std::memory_order_relaxed))
            return loader;
        waiters.called.store(true, std::memory_order_release);
        functions.swap(waiters.functions);
    }
    for (const auto &function : functions)
        function();
    return loader;
}

Bramlet::Core::CoreInterface *CoreLibraryInterface()
{
    const auto *loader = CoreLibraryLoader();
    return loader ? loader->getCoreInterface() : nullptr;
}

} // namespace

bool AddPluginSearchPath(const QString &path)
{
    const bool added = ProcessCoreLibrary::addPluginSearchPath(CoreLibrarySearchPaths(), path);
    // The first path loads the core.
    CoreLibraryLoader();
    return added;
}

std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface>
GetAppConfigRepositoryInterface()
{
    auto *core = CoreLibraryInterface();
    return core ? core->getAppConfigRepository() : nullptr;
}

std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryInterface> GetAppDataRepositoryInterface()
{
    auto *core = CoreLibraryInterface();
    return core ? core->getAppDataRepository() : nullptr;
}

std::shared_ptr<Bramlet::Core::CoreLocalizationInterface> GetLocalizationInterface()
{
    const auto *loader = CoreLibraryLoader();
    return loader ? loader->getLocalizationInterface() : nullptr;
}

void UnloadCoreLibrary()
{
    // A core never loaded is not loaded just to be stopped.
    if (ProcessCoreLibrary::preventCreation())
        return;
    if (auto *loader = ProcessCoreLibrary::instance())
        loader->unload();
}

void CallWhenCoreLoaded(const std::function<void()> &function)
{
    {
        CoreLibraryWaiters &waiters = CoreLibraryWaiting();
        const QMutexLocker locker(&waiters.mutex);
        if (!waiters.called.load(std::memory_order_relaxed)) {
            waiters.functions.push_back(function);
            return;
        }
    }
    // Loaded before: called now, unless it is gone again (the check does not load it).
    if (ProcessCoreLibrary::isCreated() && CoreLibraryInterface())
        function();
}

} // namespace Utilities
