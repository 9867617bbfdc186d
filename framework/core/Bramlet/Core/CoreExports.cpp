/*
 * Implements the library's exported functions around one atomic state that moves from stopped to
 * started to stopping and back. Starting and stopping claim their transition by compare-and-swap,
 * so one caller does the work and the others get a status code. The interface getters answer only
 * in the started state and go through the calling thread's record, while the hash, version and
 * search-path functions do not look at the state.
 */
#include "CoreExports.h"

#include <Bramlet/BramletImplementation.h>
#include <Bramlet/Core/CoreStartup.h>
#include <Bramlet/Core/InterfaceHash.h>
#include <Bramlet/Core/LibraryState.h>
#include <Bramlet/Core/PluginDiscovery.h>
#include <Bramlet/Core/ThreadLocalData.h>

#include <Shared/Logging/LogHandler.h>
#include <Shared/VersionInformation/VersionInformation.h>

int initializeLibrary()
{
    using namespace Bramlet::Core;
    // Without a thread slot the library cannot hand out its objects: it refuses to start.
    if (!IsThreadSlotAllocated())
        return -1;
    // A second caller gets 1 at once, even while the first is still inside InitializeCore().
    if (!GetLibraryState().testAndSetOrdered(LibraryStopped, LibraryStarted))
        return 1;
    Shared::Logging::LogHandler::SetLogIdentification(QStringLiteral("CORE"));
    if (!InitializeCore()) {
        // A failed start leaves nothing behind, so that a later start begins afresh.
        UninitializeCore();
        // Stored after the clean-up, so no new start can begin while remains of the failed one are
        // being removed.
        GetLibraryState().storeRelease(LibraryStopped);
        return -1;
    }
    if (ThreadLocalData *record = AttachCurrentThread())
        record->getCoreObject()->createRepositories();
    // The started state is 1, so a normal start returns 1 - 1 = 0.
    return GetLibraryState().loadAcquire() - 1;
}

int uninitializeLibrary()
{
    using namespace Bramlet::Core;
    int found = LibraryStarted;
    // On failure the swap writes the actual state into found: a call during another thread's
    // shut-down returns 2.
    if (!GetLibraryState().testAndSetOrdered(LibraryStarted, LibraryStopping, found))
        return found;
    // The repositories are released before UninitializeCore() rebuilds the providers behind them.
    if (ThreadLocalData *record = AttachCurrentThread())
        record->getCoreObject()->releaseRepositories();
    UninitializeCore();
    // Comes last: until then the state is stopping, and initializeLibrary() returns 1 instead of
    // starting into a half-finished shut-down.
    GetLibraryState().storeRelease(LibraryStopped);
    return 1;
}

int addPluginSearchPath(const QString &path)
{
    if (path.isEmpty())
        return -2;
    return Bramlet::Core::RegisterPluginSearchPath(path) ? 0 : -1;
}

bool getLibraryHash(QString *hash)
{
    if (!hash)
        return false;
    *hash = QString::fromLatin1(Bramlet::Core::InterfaceHash);
    return true;
}

bool getVersionInformation(const int &index, QString *value, QString *identifier, int *count)
{
    const Shared::VersionInformation::IdentifierMapping mapping;
    if (count)
        *count = mapping.getIdentifiers().size();
    // The index is used only past this point. A call with just a count pointer ends here with
    // true, and an identifier pointer without a value pointer is left unwritten.
    if (!value)
        return count != nullptr;
    // The version text compiled into the library: the internal settings hold no "Version"
    // section of their own, and this answers in every state.
    const Shared::VersionInformation::VersionInformation version(
        QStringLiteral("Bramlet"), QStringLiteral(":/Bramlet.vft"),
        Bramlet::Core::GetModuleFileInfo().absoluteFilePath());
    *value = version.getVersionInformationByIdentifier(mapping.getIdentifierByIndex(index));
    if (identifier)
        *identifier = mapping.getIdentifierStringByIndex(index);
    return true;
}

Bramlet::Core::CoreInterface *getCoreInterface()
{
    using namespace Bramlet::Core;
    if (GetLibraryState().loadAcquire() != LibraryStarted)
        return nullptr;
    const ThreadLocalData *record = AttachCurrentThread();
    return record ? record->getCoreObject() : nullptr;
}

bool getLocalizationInterface(std::weak_ptr<Bramlet::Core::CoreLocalizationInterface> *localization)
{
    using namespace Bramlet::Core;
    if (!localization || GetLibraryState().loadAcquire() != LibraryStarted)
        return false;
    const ThreadLocalData *record = AttachCurrentThread();
    if (!record)
        return false;
    *localization = record->getLocalizationInterface();
    // The weak reference is written even when it has expired, so the return value decides whether
    // it can be used.
    return !localization->expired();
}
