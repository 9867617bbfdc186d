#pragma once

#include <Bramlet/Core/HierarchyListPattern.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/Core/CoreExports.h>

namespace CoreTests {

// Starts the framework core for one test and stops it again.
class StartedCore
{
public:
    StartedCore() : m_result(initializeLibrary()) {}
    ~StartedCore() { uninitializeLibrary(); }
    StartedCore(const StartedCore &) = delete;
    StartedCore &operator=(const StartedCore &) = delete;

    int result() const { return m_result; }

private:
    const int m_result;
};

inline std::shared_ptr<Bramlet::Core::HierarchyListPattern> InternalList(const QString &group,
                                                                         const QString &name)
{
    return Bramlet::AppConfig::utils::RepositoryProvider::getInstance()->getInternalList(group,
                                                                                         name);
}

} // namespace CoreTests
