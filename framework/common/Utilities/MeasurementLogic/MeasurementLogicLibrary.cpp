/*
 * Keeps the process's single loader of the measurement logic library and passes calls on to its
 * exported functions. The loader binds the exports and then starts the library with the search
 * paths collected so far. Getting an interface creates the loader on demand, while ending
 * executions first checks that one exists. Unloading finally sets a process-wide flag, which
 * ExecutionVisitor::hasEnded reads so that no visitor counts as running afterwards.
 */
#include "MeasurementLogicLibrary.h"

#include "Utilities/FrameworkLibrary_p.h"

#include <Ambrisk/MeasurementLogic/InterfaceHash.h>

#include <atomic>

namespace Ambrisk::MeasurementLogic {

using MeasurementLogicInterfaceLoader = Utilities::TypedLibraryFunctionLoader<bool (*)(
    const QString &, std::shared_ptr<MeasurementLogicInterface> *)>;
using EndExecutionsLoader = Utilities::TypedLibraryFunctionLoader<void (*)()>;

namespace {

QStringList &MeasurementLogicSearchPaths()
{
    // Lives outside the loader, so paths can be collected before the loader exists.
    static QStringList paths;
    return paths;
}

} // namespace

// The measurement logic with its further exports.
class MeasurementLogicLoader : public Utilities::FrameworkLibrary
{
public:
    MeasurementLogicLoader()
        : FrameworkLibrary(QStringLiteral("Ambrisk"), 1, QString::fromLatin1(InterfaceHash))
        , m_interface(QStringLiteral("getMeasurementLogicInterface"),
                      resolveExport("getMeasurementLogicInterface"))
        , m_endExecutions(QStringLiteral("endExecutions"), resolveExport("endExecutions"))
    {
        // Comes after both exports are bound in the initialiser list.
        start(MeasurementLogicSearchPaths());
    }

    std::shared_ptr<MeasurementLogicInterface>
    getMeasurementLogicInterface(const QString &name) const
    {
        if (!getLoadedLibrary() || !m_interface.getFunction())
            return nullptr;
        std::shared_ptr<MeasurementLogicInterface> measurementLogic;
        // The export reports success by its return value and hands over the interface through the
        // pointer; on false the pointer is ignored.
        if (!m_interface.getFunction()(name, &measurementLogic))
            return nullptr;
        return measurementLogic;
    }

    void endExecutions() const
    {
        if (getLoadedLibrary() && m_endExecutions.getFunction())
            m_endExecutions.getFunction()();
    }

private:
    MeasurementLogicInterfaceLoader m_interface;
    EndExecutionsLoader m_endExecutions;
};

} // namespace Ambrisk::MeasurementLogic

namespace Utilities::MeasurementLogic {
namespace {

using ProcessMeasurementLogicLibrary =
    ProcessWideLibrary<Ambrisk::MeasurementLogic::MeasurementLogicLoader>;

// Set once the unload has returned, so after every execution has ended.
std::atomic<bool> &MeasurementLogicUnloaded()
{
    static std::atomic<bool> unloaded{false};
    return unloaded;
}

} // namespace

bool AddPluginSearchPath(const QString &path)
{
    // Passes the very list that the loader's constructor reads at its start.
    return ProcessMeasurementLogicLibrary::addPluginSearchPath(
        Ambrisk::MeasurementLogic::MeasurementLogicSearchPaths(), path);
}

std::shared_ptr<Ambrisk::MeasurementLogic::MeasurementLogicInterface>
GetMeasurementLogicInterface(const QString &name)
{
    const auto *loader = ProcessMeasurementLogicLibrary::instance();
    return loader ? loader->getMeasurementLogicInterface(name) : nullptr;
}

void EndMeasurementLogicExecutions()
{
    // Never loaded: no execution to end, and none is loaded for it.
    if (!ProcessMeasurementLogicLibrary::isCreated())
        return;
    if (const auto *loader = ProcessMeasurementLogicLibrary::instance())
        loader->endExecutions();
}

void UnloadMeasurementLogicLibrary()
{
    // When this returns true, nothing is unloaded and the flag stays false, so hasEnded() then
    // depends on the visitor's own m_running alone.
    if (ProcessMeasurementLogicLibrary::preventCreation())
        return;
    if (auto *loader = ProcessMeasurementLogicLibrary::instance())
        loader->unload();
    // Stored last: a reader that sees true knows unload() has returned. Nothing sets it back to
    // false.
    MeasurementLogicUnloaded().store(true);
}

bool IsMeasurementLogicUnloaded()
{
    return MeasurementLogicUnloaded().load();
}

} // namespace Utilities::MeasurementLogic
