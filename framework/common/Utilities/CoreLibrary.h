#pragma once

#include <Shared/Export.h>

#include <QString>

#include <functional>
#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}
namespace Bramlet::AppData::Interfaces {
class RepositoryInterface;
}
namespace Bramlet::Core {
class CoreLocalizationInterface;
}

// The framework core as every module reaches it. The core is loaded once per process, by the
// first of these calls; after UnloadCoreLibrary (or a refused core) the getters return null.
namespace Utilities {

// Hands the path to the core's plug-in scan; false for a path given before, or when the core
// is not loaded or did not accept the path.
QUENBY_EXPORT bool AddPluginSearchPath(const QString &path);
QUENBY_EXPORT std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface>
GetAppConfigRepositoryInterface();
QUENBY_EXPORT std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryInterface>
GetAppDataRepositoryInterface();
QUENBY_EXPORT std::shared_ptr<Bramlet::Core::CoreLocalizationInterface> GetLocalizationInterface();
// Stops and releases the core; it is not loaded again in this process.
QUENBY_EXPORT void UnloadCoreLibrary();
// Calls the function once the core is loaded and its repositories exist: at once when it is
// loaded already, else on the thread that loads it, before the call that loaded it returns.
// A library loaded before the core uses it to meet the repositories when they appear; nothing
// is called for a core that never loads or after it has been unloaded.
QUENBY_EXPORT void CallWhenCoreLoaded(const std::function<void()> &function);

} // namespace Utilities
