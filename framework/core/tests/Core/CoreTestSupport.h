#pragma once

#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/Core/CoreExports.h>
#include <Bramlet/Core/HierarchyListPattern.h>
#include <Bramlet/Notification/ThreadPool.h>

namespace CoreTests {

// A stopped core leaves handlers off; tests that follow in the same process without a started
// core find them on again, as in a process that never started the core.
inline void ResumeHandlers()
{
    Bramlet::Notification::ThreadPool::setNotificationProcessingEnabled(true);
}

// Starts the framework core for one test and stops it again.
class StartedCore
{
public:
    StartedCore() : m_result(initializeLibrary()) {}
    ~StartedCore()
    {
        uninitializeLibrary();
        ResumeHandlers();
    }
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
