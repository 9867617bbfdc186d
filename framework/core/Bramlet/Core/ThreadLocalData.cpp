#include "ThreadLocalData.h"

#include <Bramlet/BramletImplementation.h>
#include <Bramlet/BramletLocalizationInterfaceProvider.h>

#include <Shared/Logging/Log.h>

#include <cstdlib>
#include <mutex>
#include <pthread.h>

namespace Bramlet::Core {

namespace {

// What the thread slot holds for a thread that has a record.
struct ThreadLocalDataCell
{
    ThreadLocalData *record;
};

// The process-wide objects; defined before the load hook so that they outlive it.
std::once_flag threadLocalDataOnce;
std::shared_ptr<BramletLocalizationInterfaceProvider> threadLocalDataProvider;
std::shared_ptr<BramletImplementation> threadLocalDataCore;
pthread_key_t threadLocalDataSlot;
bool threadLocalDataSlotAllocated = false;

void ThreadLocalDataMakeCoreObjects()
{
    std::call_once(threadLocalDataOnce, [] {
        threadLocalDataProvider = std::make_shared<BramletLocalizationInterfaceProvider>(
            QLocale(QLocale::C, QLocale::AnyCountry));
        threadLocalDataCore = std::make_shared<BramletImplementation>(
            std::shared_ptr<Shared::Localization::LocalizationInterface>(threadLocalDataProvider));
    });
}

// Thread detach: called by the thread library when a thread with a cell ends.
void ThreadLocalDataReleaseCell(void *value)
{
    auto *cell = static_cast<ThreadLocalDataCell *>(value);
    delete cell->record;
    std::free(cell);
}

// Stands in for the module-load hook: process attach when the library is loaded, process
// detach when it is unloaded (or the process ends).
class ThreadLocalDataModuleHook
{
public:
    ThreadLocalDataModuleHook()
    {
        ThreadLocalDataMakeCoreObjects();
        threadLocalDataSlotAllocated =
            pthread_key_create(&threadLocalDataSlot, &ThreadLocalDataReleaseCell) == 0;
    }

    ~ThreadLocalDataModuleHook()
    {
        threadLocalDataProvider.reset();
        threadLocalDataCore.reset();
        if (!threadLocalDataSlotAllocated)
            return;
        if (void *cell = pthread_getspecific(threadLocalDataSlot)) {
            pthread_setspecific(threadLocalDataSlot, nullptr);
            ThreadLocalDataReleaseCell(cell);
        }
        pthread_key_delete(threadLocalDataSlot);
        threadLocalDataSlotAllocated = false;
    }
};

const ThreadLocalDataModuleHook threadLocalDataModuleHook;

} // namespace

ThreadLocalData::ThreadLocalData(
    const std::shared_ptr<BramletLocalizationInterfaceProvider> &localization,
    const std::shared_ptr<BramletImplementation> &core)
    : m_localization(localization), m_core(core)
{}

ThreadLocalData::~ThreadLocalData() = default;

std::shared_ptr<CoreLocalizationInterface> ThreadLocalData::getLocalizationInterface() const
{
    return m_localization;
}

BramletImplementation *ThreadLocalData::getCoreObject() const
{
    return m_core.get();
}

ThreadLocalData *GetThreadLocalData()
{
    if (!threadLocalDataSlotAllocated)
        return nullptr;
    const auto *cell = static_cast<ThreadLocalDataCell *>(pthread_getspecific(threadLocalDataSlot));
    return cell ? cell->record : nullptr;
}

bool StoreThreadLocalData(ThreadLocalData *record)
{
    if (threadLocalDataSlotAllocated) {
        if (auto *cell =
                static_cast<ThreadLocalDataCell *>(pthread_getspecific(threadLocalDataSlot))) {
            cell->record = record;
            return true;
        }
    }
    auto *cell = static_cast<ThreadLocalDataCell *>(std::calloc(1, sizeof(ThreadLocalDataCell)));
    if (!cell) {
        MODULE_LOG().fatal() << "StoreThreadLocalData: unable to allocate thread local storage!";
        return false;
    }
    if (!threadLocalDataSlotAllocated || pthread_setspecific(threadLocalDataSlot, cell) != 0) {
        std::free(cell);
        MODULE_LOG().fatal() << "StoreThreadLocalData: unable to set thread local storage value!";
        return false;
    }
    cell->record = record;
    return true;
}

ThreadLocalData *AttachCurrentThread()
{
    if (ThreadLocalData *record = GetThreadLocalData())
        return record;
    if (!threadLocalDataSlotAllocated)
        return nullptr;
    ThreadLocalDataMakeCoreObjects();
    auto *record = new ThreadLocalData(threadLocalDataProvider, threadLocalDataCore);
    if (!StoreThreadLocalData(record)) {
        delete record;
        return nullptr;
    }
    return record;
}

bool IsThreadSlotAllocated()
{
    return threadLocalDataSlotAllocated;
}

} // namespace Bramlet::Core
