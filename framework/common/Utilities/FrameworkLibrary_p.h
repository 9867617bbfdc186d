#pragma once

#include <Shared/LibTools/LibraryFunctionLoader.h>
#include <Shared/LibTools/LibraryLoader.h>

#include <QAtomicInt>
#include <QStringList>

#include <memory>

namespace Utilities {

// A further export of a framework library with its typed function pointer.
template<typename Function>
class TypedLibraryFunctionLoader : public Shared::LibTools::LibraryFunctionLoader
{
public:
    TypedLibraryFunctionLoader(const QString &symbolName, FunctionPointer function)
        : LibraryFunctionLoader(symbolName, function)
        , m_function(reinterpret_cast<Function>(getFunctionPointer()))
    {}

    Function getFunction() const { return m_function; }

private:
    Function m_function;
};

// What the process-wide loaders of the framework core and the measurement logic share: the
// library loader, released when the library is unloaded.
class FrameworkLibrary
{
public:
    FrameworkLibrary(const QString &libraryName, const int &version, const QString &interfaceHash);
    virtual ~FrameworkLibrary();

    // The library loader while its library is loaded and started, else null.
    std::shared_ptr<Shared::LibTools::LibraryLoader> getLoadedLibrary() const;
    // Stops and unloads a loaded library and releases the loader for good.
    void unload();

protected:
    // Resolves a further export; resolving loads the file when it is not loaded yet.
    Shared::LibTools::LibraryFunctionLoader::FunctionPointer
    resolveExport(const char *symbol) const;
    // Loads, checks and starts the library, then hands it the search paths in order.
    void start(const QStringList &pluginSearchPaths);

private:
    // Read from any thread while the GUI thread may release it.
    std::shared_ptr<Shared::LibTools::LibraryLoader> m_library;
    const int m_version;
};

// One process-wide loader of type Loader (default-constructible): made on first use
// (thread-safe), destroyed at process exit, after which instance() is null. While the loader
// starts its library, that library may load others whose initialisation asks for the loader
// on the same thread: they get null, as before the first use, instead of waiting for their
// own caller.
template<typename Loader> class ProcessWideLibrary
{
public:
    static Loader *instance()
    {
        if (s_state.loadAcquire() == Destroyed || s_making)
            return nullptr;
        static Holder holder;
        return &holder.loader;
    }

    static bool isCreated() { return s_state.loadAcquire() != NotCreated; }

    // Keeps a loader never made from being made later; false when it exists already.
    static bool preventCreation() { return s_state.testAndSetOrdered(NotCreated, Destroyed); }

    // Remembers the path and hands it to the library: the first path creates the loader, which
    // loads the library and gives it every path listed so far.
    static bool addPluginSearchPath(QStringList &paths, const QString &path)
    {
        if (paths.contains(path))
            return false;
        paths.append(path);
        const bool created = isCreated();
        const Loader *loader = instance();
        const auto library = loader ? loader->getLoadedLibrary() : nullptr;
        if (!created || !library)
            return library != nullptr;
        return library->addPluginSearchPath(path);
    }

private:
    enum State { NotCreated, Alive, Destroyed };

    // Marks this thread as making the loader while the loader is constructed.
    struct Making
    {
        Making() { s_making = true; }
        ~Making() { s_making = false; }
    };

    struct Holder
    {
        Holder()
        {
            s_making = false;
            s_state.storeRelease(Alive);
        }
        ~Holder() { s_state.storeRelease(Destroyed); }
        Making making;
        Loader loader;
    };

    static inline QAtomicInt s_state{NotCreated};
    static inline thread_local bool s_making = false;
};

} // namespace Utilities
