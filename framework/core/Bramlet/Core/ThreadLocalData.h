#pragma once

#include <memory>

namespace Bramlet {
class BramletImplementation;
class BramletLocalizationInterfaceProvider;
} // namespace Bramlet

namespace Bramlet::Core {

class CoreLocalizationInterface;

// A thread's record of the process-wide core objects: every record holds the same two.
//
// Linux has no thread-attach notification: the process-wide objects and the thread slot are
// made when the library is loaded, and a thread gets its record on its first call of
// AttachCurrentThread() (every export that needs one calls it). The record goes when the thread
// ends, or when the library is unloaded for the thread that unloads it.
class ThreadLocalData
{
public:
    ThreadLocalData(const std::shared_ptr<BramletLocalizationInterfaceProvider> &localization,
                    const std::shared_ptr<BramletImplementation> &core);
    ~ThreadLocalData();

    ThreadLocalData(const ThreadLocalData &) = delete;
    ThreadLocalData &operator=(const ThreadLocalData &) = delete;

    // Shares the record's reference; empty when the record holds no provider.
    std::shared_ptr<CoreLocalizationInterface> getLocalizationInterface() const;
    BramletImplementation *getCoreObject() const;

private:
    std::shared_ptr<BramletLocalizationInterfaceProvider> m_localization;
    std::shared_ptr<BramletImplementation> m_core;
};

// The calling thread's record, or null.
ThreadLocalData *GetThreadLocalData();
// Makes the record the calling thread's; false (after a FATAL message) when the thread's cell
// cannot be made or stored.
bool StoreThreadLocalData(ThreadLocalData *record);
// The calling thread's record, made on its first call; null when none can be made.
ThreadLocalData *AttachCurrentThread();
// False when the library got no thread slot at load; it then refuses to start.
bool IsThreadSlotAllocated();

} // namespace Bramlet::Core
