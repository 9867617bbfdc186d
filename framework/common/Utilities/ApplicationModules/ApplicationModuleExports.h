#pragma once

// The exports of an application module, written once for every module. A module's source file
// includes this header and names its application class:
//
//     SUITE_APPLICATION_MODULE_EXPORTS(CavellApplication)
//
// The module's name (MODULE_NAME) is its single application identification and its log
// identification. Modules with layout elements of their own add
// SUITE_APPLICATION_MODULE_LAYOUT_EXPORTS().
#include <Shared/GuiContexts/ReaderInterface.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>
#include <Shared/Logging/LogHandler.h>

#include <Utilities/ApplicationPlugins/ApplicationInstanceToContextMapper.h>
#include <Utilities/ApplicationPlugins/ApplicationPluginInterface.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <atomic>
#include <memory>

#include <dlfcn.h>

namespace Utilities::ApplicationModules {

// The library file that holds the module that compiles this; empty when the address belongs to
// no loaded object (nothing logged) or the object has no file name.
inline Q_DECL_HIDDEN QFileInfo GetModuleFileInfo()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&GetModuleFileInfo), &info) == 0)
        return QFileInfo();
    if (!info.dli_fname || !*info.dli_fname) {
        // The loader's own account; errno says nothing about dladdr.
        const char *error = dlerror();
        MODULE_LOG().warning() << "GetModuleFileName failed with error: "
                               << QString::fromLocal8Bit(error ? error : "no file name");
        return QFileInfo();
    }
    return QFileInfo(QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath());
}

// Sets the log identification on the first call with the flag.
inline Q_DECL_HIDDEN void SetLogIdentificationOnce(std::atomic_bool &done,
                                                   const QString &identification)
{
    if (!done.exchange(true))
        Shared::Logging::LogHandler::SetLogIdentification(identification);
}

// The bodies of the three exports, each answering 1 or 0; Application derives from
// ApplicationPlugin and from ApplicationInstanceToContextMapper<Application> and is made from the
// context alone.
template<typename Application> struct Q_DECL_HIDDEN ApplicationModule
{
    using ContextPtr = std::shared_ptr<const Shared::GuiContexts::ReaderInterface>;
    using ApplicationPtr = std::shared_ptr<ApplicationPlugins::ApplicationPluginInterface>;

    static int loadApplicationIdentifier(const ContextPtr &, QStringList *identifications)
    {
        static std::atomic_bool once{false};
        SetLogIdentificationOnce(once, QStringLiteral(MODULE_NAME));
        if (identifications)
            identifications->append(QStringLiteral(MODULE_NAME));
        return 1;
    }

    static int loadApplicationByIdentification(const ContextPtr &context,
                                               const QString &identification,
                                               ApplicationPtr *application)
    {
        static std::atomic_bool once{false};
        SetLogIdentificationOnce(once, identification);
        if (!application)
            return 0;
        *application =
            ApplicationPlugins::ApplicationInstanceToContextMapper<Application>::createContext(
                context, identification, nullptr);
        return *application ? 1 : 0;
    }

    static int unloadApplicationByIdentification(const ContextPtr &context,
                                                 const QString &identification)
    {
        static std::atomic_bool once{false};
        SetLogIdentificationOnce(once, identification);
        return ApplicationPlugins::ApplicationInstanceToContextMapper<Application>::releaseContext(
                   context, identification)
                   ? 1
                   : 0;
    }
};

} // namespace Utilities::ApplicationModules

#define SUITE_APPLICATION_MODULE_EXPORTS(Application)                                              \
    extern "C" Q_DECL_EXPORT int loadApplicationIdentifier(                                        \
        const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,                \
        QStringList *identifications)                                                              \
    {                                                                                              \
        return ::Utilities::ApplicationModules::ApplicationModule<                                 \
            Application>::loadApplicationIdentifier(context, identifications);                     \
    }                                                                                              \
    extern "C" Q_DECL_EXPORT int loadApplicationByIdentification(                                  \
        const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,                \
        const QString &identification,                                                             \
        std::shared_ptr<::Utilities::ApplicationPlugins::ApplicationPluginInterface> *application) \
    {                                                                                              \
        return ::Utilities::ApplicationModules::ApplicationModule<                                 \
            Application>::loadApplicationByIdentification(context, identification, application);   \
    }                                                                                              \
    extern "C" Q_DECL_EXPORT int unloadApplicationByIdentification(                                \
        const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,                \
        const QString &identification)                                                             \
    {                                                                                              \
        return ::Utilities::ApplicationModules::ApplicationModule<                                 \
            Application>::unloadApplicationByIdentification(context, identification);              \
    }

#define SUITE_APPLICATION_MODULE_LAYOUT_EXPORTS()                                                  \
    extern "C" Q_DECL_EXPORT int registerLayoutElements(                                           \
        const ::Shared::Layout::LayoutElementsFactoryPtr &factory)                                 \
    {                                                                                              \
        return ::Shared::Layout::RegisterModuleLayoutElements(factory);                            \
    }                                                                                              \
    extern "C" Q_DECL_EXPORT int unregisterLayoutElements(                                         \
        const ::Shared::Layout::LayoutElementsFactoryPtr &factory)                                 \
    {                                                                                              \
        return ::Shared::Layout::UnregisterModuleLayoutElements(factory);                          \
    }
