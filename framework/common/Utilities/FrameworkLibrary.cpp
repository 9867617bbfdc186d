#include "Utilities/FrameworkLibrary_p.h"

namespace Utilities {

FrameworkLibrary::FrameworkLibrary(const QString &libraryName, const int &version,
                                   const QString &interfaceHash)
    : m_library(
          std::make_shared<Shared::LibTools::LibraryLoader>(libraryName, version, interfaceHash))
    , m_version(version)
{}

FrameworkLibrary::~FrameworkLibrary() = default;

std::shared_ptr<Shared::LibTools::LibraryLoader> FrameworkLibrary::getLoadedLibrary() const
{
    auto library = std::atomic_load(&m_library);
    return library && library->isLibraryLoaded() ? library : nullptr;
}

void FrameworkLibrary::unload()
{
    const auto library = getLoadedLibrary();
    if (!library)
        return;
    library->uninitializeLibrary();
    std::atomic_store(&m_library, std::shared_ptr<Shared::LibTools::LibraryLoader>());
}

Shared::LibTools::LibraryFunctionLoader::FunctionPointer
FrameworkLibrary::resolveExport(const char *symbol) const
{
    return m_library->resolve(symbol);
}

void FrameworkLibrary::start(const QStringList &pluginSearchPaths)
{
    if (!m_library->initializeLibrary(m_version))
        return;
    for (const QString &path : pluginSearchPaths)
        m_library->addPluginSearchPath(path);
}

} // namespace Utilities
