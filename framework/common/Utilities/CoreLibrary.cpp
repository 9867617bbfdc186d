#include "CoreLibrary.h"

#include "Utilities/FrameworkLibrary_p.h"

#include <Bramlet/Core/CoreInterface.h>
#include <Bramlet/Core/InterfaceHash.h>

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

Bramlet::Core::CoreInterface *CoreLibraryInterface()
{
    const auto *loader = ProcessCoreLibrary::instance();
    return loader ? loader->getCoreInterface() : nullptr;
}

} // namespace

bool AddPluginSearchPath(const QString &path)
{
    return ProcessCoreLibrary::addPluginSearchPath(CoreLibrarySearchPaths(), path);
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
    const auto *loader = ProcessCoreLibrary::instance();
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

} // namespace Utilities
