// A stand-in for a framework library: the exports a framework library carries, with the
// interface hash and further exports chosen at build time, plus "fixture" exports through
// which tests steer it and read what it was asked.
//
// FAKE_CORE: the framework core's hash and further exports; with FAKE_FOREIGN_HASH its hash in
// upper case. FAKE_MEASUREMENT_LOGIC: the measurement logic's. FAKE_MINIMAL: only the hash and
// version exports.

#include <Ambrisk/MeasurementLogic/InterfaceHash.h>
#include <Bramlet/Core/CoreLocalizationInterface.h>
#include <Bramlet/Core/CoreInterface.h>
#include <Bramlet/Core/InterfaceHash.h>

#include <QHash>
#include <QMap>
#include <QMutex>
#include <QStringList>

#include <memory>

namespace Ambrisk::MeasurementLogic {
// Only named here, because the fake hands out pointers to this type without ever looking inside
// it.
class MeasurementLogicInterface;
}

namespace {

// Objects the fake hands out; their content is never read, only their identity.
template<typename T> std::shared_ptr<T> FakeFrameworkOpaque()
{
    // The pointer really refers to one char, so T may be an incomplete type. The deleter casts
    // back to char so that delete matches the new and no destructor of T runs. Dereferencing such
    // a pointer is not allowed; comparing addresses is.
    return std::shared_ptr<T>(reinterpret_cast<T *>(new char),
                              [](T *object) { delete reinterpret_cast<char *>(object); });
}

// The one state behind all exports. Each export locks the mutex before it reads or changes a
// field, while reset() and Count() take no lock themselves and rely on the caller holding it.
struct FakeFrameworkState
{
    FakeFrameworkState() { reset(); }

    // Not recursive: a thread that enters an export while it still holds this mutex blocks for
    // good.
    QMutex mutex;
    // Calls per export name, counted on entry, so calls that are then refused for bad arguments
    // count as well.
    QHash<QByteArray, int> calls;
    QHash<QByteArray, int> settings;
    QStringList searchPaths;
    // Called, unlocked, for every path given: a library that the path loads and whose
    // initialisation calls back.
    void (*onSearchPath)() = nullptr;
    bool started = false;
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> config;
    std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryInterface> data;
    std::shared_ptr<Bramlet::Core::CoreLocalizationInterface> localization;
    QMap<QString, std::shared_ptr<Ambrisk::MeasurementLogic::MeasurementLogicInterface>> contexts;

    void reset()
    {
        calls.clear();
        // With these defaults a start succeeds, both rows of the version table are visible and the
        // localization handed out stays alive.
        settings = {{"initializeResult", 0}, {"versionCount", 2}, {"localizationExpired", 0}};
        searchPaths.clear();
        onSearchPath = nullptr;
        started = false;
        // Each reset makes new objects, so an address read before a reset must not be compared
        // with one handed out after it.
        config = FakeFrameworkOpaque<Bramlet::AppConfig::Interfaces::RepositoryInterface>();
        data = FakeFrameworkOpaque<Bramlet::AppData::Interfaces::RepositoryInterface>();
        localization = FakeFrameworkOpaque<Bramlet::Core::CoreLocalizationInterface>();
        contexts.clear();
    }
};

FakeFrameworkState &FakeState()
{
    // Built on first use with the constructor's reset applied, so the exports also work when no
    // fixture call came before.
    static FakeFrameworkState state;
    return state;
}

int Count(const char *exportName)
{
    // A name not seen before is inserted with 0 and then raised, so the first call gives 1.
    return ++FakeState().calls[exportName];
}

// Reads the shared state at each call, so it returns the objects of the latest reset. It neither
// locks nor counts.
class FakeCore : public Bramlet::Core::CoreInterface
{
public:
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface>
    getAppConfigRepository() override
    {
        return FakeState().config;
    }
    std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryInterface>
    getAppDataRepository() override
    {
        return FakeState().data;
    }
};

// Pairs of identifier and value; the position in the list is the index that
// getVersionInformation() takes.
const QList<QPair<QString, QString>> FakeVersionTable{{"CompanyName", "Fixture Works"},
                                                      {"ProductVersion", "1.2.3"}};

} // namespace

extern "C" {

// The hash is fixed at build time. The upper-case variant differs from the real one in letter case
// alone, so only a case-sensitive comparison tells them apart.
Q_DECL_EXPORT bool getLibraryHash(QString *hash)
{
    QMutexLocker locker(&FakeState().mutex);
    Count("getLibraryHash");
    if (!hash)
        return false;
#if defined(FAKE_MEASUREMENT_LOGIC)
    *hash = QString::fromLatin1(Ambrisk::MeasurementLogic::InterfaceHash);
#elif defined(FAKE_FOREIGN_HASH)
    *hash = QString::fromLatin1(Bramlet::Core::InterfaceHash).toUpper();
#else
    *hash = QString::fromLatin1(Bramlet::Core::InterfaceHash);
#endif
    return true;
}

// Works in two ways: without a value pointer it only reports the number of entries, otherwise it
// also fills in the entry at the index. The count is written even if the index is then refused.
Q_DECL_EXPORT bool getVersionInformation(const int &index, QString *value, QString *identifier,
                                         int *count)
{
    QMutexLocker locker(&FakeState().mutex);
    Count("getVersionInformation");
    const int available = FakeState().settings.value("versionCount");
    if (count)
        *count = available;
    if (!value)
        return count != nullptr;
    // The table size is checked besides the configured count, because a test may set any count:
    // with versionCount 5, index 2 passes the count but is stopped by the table's two rows.
    if (index < 0 || index >= available || index >= FakeVersionTable.size())
        return false;
    *value = FakeVersionTable.at(index).second;
    if (identifier)
        *identifier = FakeVersionTable.at(index).first;
    return true;
}

#if !defined(FAKE_MINIMAL)
Q_DECL_EXPORT int initializeLibrary()
{
    QMutexLocker locker(&FakeState().mutex);
    Count("initializeLibrary");
    const int result = FakeState().settings.value("initializeResult");
    // Zero and positive results both count as started; a negative one such as -1 leaves the
    // library stopped, so the interface getters keep refusing.
    FakeState().started = result >= 0;
    return result;
}

// Returns 1 if the library was started and 0 if not, so a second call in a row gives 0.
Q_DECL_EXPORT int uninitializeLibrary()
{
    QMutexLocker locker(&FakeState().mutex);
    Count("uninitializeLibrary");
    const bool wasStarted = FakeState().started;
    FakeState().started = false;
    return wasStarted ? 1 : 0;
}

// Refuses paths that contain "refused"; records every path it is given.
Q_DECL_EXPORT int addPluginSearchPath(const QString &path)
{
    // The callback is copied under the lock and called after the inner block has released it. It
    // may come back into exports that lock the same mutex, which would deadlock otherwise.
    void (*onSearchPath)() = nullptr;
    {
        QMutexLocker locker(&FakeState().mutex);
        Count("addPluginSearchPath");
        // An empty path is counted but neither recorded nor passed on to the callback.
        if (path.isEmpty())
            return -2;
        FakeState().searchPaths << path;
        onSearchPath = FakeState().onSearchPath;
    }
    if (onSearchPath)
        onSearchPath();
    // A refused path has already been recorded and has run the callback by now; only the result
    // differs.
    return path.contains(QLatin1String("refused")) ? -1 : 0;
}
#endif

#if defined(FAKE_CORE)
Q_DECL_EXPORT Bramlet::Core::CoreInterface *getCoreInterface()
{
    // The object is static, so callers get the same address each time and must not delete it.
    static FakeCore core;
    QMutexLocker locker(&FakeState().mutex);
    Count("getCoreInterface");
    return FakeState().started ? &core : nullptr;
}

Q_DECL_EXPORT bool
getLocalizationInterface(std::weak_ptr<Bramlet::Core::CoreLocalizationInterface> *localization)
{
    QMutexLocker locker(&FakeState().mutex);
    Count("getLocalizationInterface");
    if (!FakeState().started || !localization)
        return false;
    // The temporary shared pointer dies at the end of the statement, so the caller gets true
    // together with a weak pointer that has already expired.
    if (FakeState().settings.value("localizationExpired"))
        *localization = FakeFrameworkOpaque<Bramlet::Core::CoreLocalizationInterface>();
    else
        *localization = FakeState().localization;
    return true;
}
#endif

#if defined(FAKE_MEASUREMENT_LOGIC)
Q_DECL_EXPORT bool getMeasurementLogicInterface(
    const QString &name,
    std::shared_ptr<Ambrisk::MeasurementLogic::MeasurementLogicInterface> *measurementLogic)
{
    QMutexLocker locker(&FakeState().mutex);
    Count("getMeasurementLogicInterface");
    if (!FakeState().started || name.isEmpty() || !measurementLogic)
        return false;
    // The lookup inserts an empty entry for a new name, which is then filled. The same name
    // therefore yields the same object until a reset, even across a stop and a new start.
    auto &context = FakeState().contexts[name];
    if (!context)
        context = FakeFrameworkOpaque<Ambrisk::MeasurementLogic::MeasurementLogicInterface>();
    *measurementLogic = context;
    return true;
}
#endif

// The fixture's own exports.
Q_DECL_EXPORT int fixtureCallCount(const char *exportName)
{
    QMutexLocker locker(&FakeState().mutex);
    // Gives 0 for a name that was never counted, without adding an entry.
    return FakeState().calls.value(exportName);
}

Q_DECL_EXPORT QStringList fixtureSearchPaths()
{
    QMutexLocker locker(&FakeState().mutex);
    return FakeState().searchPaths;
}

// "reset" (value ignored), "initializeResult", "versionCount", "localizationExpired".
Q_DECL_EXPORT void fixtureSet(const char *name, int value)
{
    QMutexLocker locker(&FakeState().mutex);
    if (qstrcmp(name, "reset") == 0)
        FakeState().reset();
    else
        FakeState().settings.insert(name, value);
}

// The function stays set until it is replaced or the state is reset; null switches the callback
// off.
Q_DECL_EXPORT void fixtureOnSearchPath(void (*function)())
{
    QMutexLocker locker(&FakeState().mutex);
    FakeState().onSearchPath = function;
}

// The address of "config", "data" or "localization" as handed out.
Q_DECL_EXPORT const void *fixtureObject(const char *name)
{
    // The state keeps ownership, so the address serves for comparison only. An unknown name gives
    // null.
    QMutexLocker locker(&FakeState().mutex);
    if (qstrcmp(name, "config") == 0)
        return FakeState().config.get();
    if (qstrcmp(name, "data") == 0)
        return FakeState().data.get();
    if (qstrcmp(name, "localization") == 0)
        return FakeState().localization.get();
    return nullptr;
}
}
