#pragma once

// The framework core's two repositories as the tests reach them. Header only: the executables
// that include it see the core through Quenby, which they link.
#include <Utilities/CoreLibrary.h>

#include <memory>

namespace Testing {

// Null while the core is not loaded.
inline std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> AppConfig()
{
    return Utilities::GetAppConfigRepositoryInterface();
}

inline std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryInterface> AppData()
{
    return Utilities::GetAppDataRepositoryInterface();
}

} // namespace Testing
