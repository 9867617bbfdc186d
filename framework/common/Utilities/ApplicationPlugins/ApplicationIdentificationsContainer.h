#pragma once

#include <Shared/GuiContexts/ReaderInterface.h>

#include <Utilities/ApplicationModules/ApplicationModuleExports.h>
#include <Utilities/ApplicationPlugins/ApplicationPluginInterface.h>

#include <QHash>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

namespace Utilities::ApplicationPlugins {

// The applications of a module that offers several: one creator and one releaser per
// identification. Hidden, so that every module that includes this has a container of its own. The
// main program's loader calls the exports one at a time, so the registries take no lock.
class Q_DECL_HIDDEN ApplicationIdentificationsContainer
{
public:
    using ContextPtr = Shared::GuiContexts::ReaderInterface::ConstPtr;
    using ApplicationPtr = std::shared_ptr<ApplicationPluginInterface>;
    using Creator = std::function<ApplicationPtr(const ContextPtr &)>;
    using Releaser = std::function<bool(const ContextPtr &)>;

    // The module's one container, made on first use.
    static ApplicationIdentificationsContainer &Instance()
    {
        static ApplicationIdentificationsContainer container;
        return container;
    }

    bool hasCreator(const QString &identification) const
    {
        return m_creators.contains(identification);
    }
    bool hasReleaser(const QString &identification) const
    {
        return m_releasers.contains(identification);
    }
    // Each registry takes the function only when the identification is new to it; an existing
    // entry is never replaced. Whether the identification has both afterwards.
    bool registerApplication(const QString &identification, const Creator &creator,
                             const Releaser &releaser)
    {
        if (!m_creators.contains(identification))
            m_creators.insert(identification, creator);
        if (!m_releasers.contains(identification))
            m_releasers.insert(identification, releaser);
        return hasCreator(identification) && hasReleaser(identification);
    }
    QStringList getIdentifications() const { return m_creators.keys(); }
    // Null for an unknown identification.
    Creator getCreator(const QString &identification) const
    {
        return m_creators.value(identification);
    }
    Releaser getReleaser(const QString &identification) const
    {
        return m_releasers.value(identification);
    }

    // The bodies of the exports loadApplicationByIdentification and
    // unloadApplicationByIdentification: 1 when the application was handed out or released.
    int loadApplication(const ContextPtr &context, const QString &identification,
                        ApplicationPtr *application) const
    {
        if (!application)
            return 0;
        const Creator creator = getCreator(identification);
        *application = creator ? creator(context) : nullptr;
        return *application ? 1 : 0;
    }
    int unloadApplication(const ContextPtr &context, const QString &identification) const
    {
        const Releaser releaser = getReleaser(identification);
        return releaser && releaser(context) ? 1 : 0;
    }

private:
    QHash<QString, Creator> m_creators;
    QHash<QString, Releaser> m_releasers;
};

} // namespace Utilities::ApplicationPlugins

// The three application exports of a module that keeps its applications in the container.
// registerApplications(context) fills the container; it runs on every loadApplicationIdentifier.
#define SUITE_APPLICATION_CONTAINER_EXPORTS(registerApplications)                                  \
    extern "C" Q_DECL_EXPORT int loadApplicationIdentifier(                                        \
        const ::Utilities::ApplicationPlugins::ApplicationIdentificationsContainer::ContextPtr     \
            &context,                                                                              \
        QStringList *identifications)                                                              \
    {                                                                                              \
        static std::atomic_bool once{false};                                                       \
        ::Utilities::ApplicationModules::SetLogIdentificationOnce(once,                            \
                                                                  QStringLiteral(MODULE_NAME));    \
        registerApplications(context);                                                             \
        const QStringList registered =                                                             \
            ::Utilities::ApplicationPlugins::ApplicationIdentificationsContainer::Instance()       \
                .getIdentifications();                                                             \
        if (identifications && !registered.isEmpty())                                              \
            identifications->append(registered);                                                   \
        return registered.size();                                                                  \
    }                                                                                              \
    extern "C" Q_DECL_EXPORT int loadApplicationByIdentification(                                  \
        const ::Utilities::ApplicationPlugins::ApplicationIdentificationsContainer::ContextPtr     \
            &context,                                                                              \
        const QString &identification,                                                             \
        ::Utilities::ApplicationPlugins::ApplicationIdentificationsContainer::ApplicationPtr       \
            *application)                                                                          \
    {                                                                                              \
        static std::atomic_bool once{false};                                                       \
        ::Utilities::ApplicationModules::SetLogIdentificationOnce(once, identification);           \
        return ::Utilities::ApplicationPlugins::ApplicationIdentificationsContainer::Instance()    \
            .loadApplication(context, identification, application);                                \
    }                                                                                              \
    extern "C" Q_DECL_EXPORT int unloadApplicationByIdentification(                                \
        const ::Utilities::ApplicationPlugins::ApplicationIdentificationsContainer::ContextPtr     \
            &context,                                                                              \
        const QString &identification)                                                             \
    {                                                                                              \
        static std::atomic_bool once{false};                                                       \
        ::Utilities::ApplicationModules::SetLogIdentificationOnce(once, identification);           \
        return ::Utilities::ApplicationPlugins::ApplicationIdentificationsContainer::Instance()    \
            .unloadApplication(context, identification);                                           \
    }
