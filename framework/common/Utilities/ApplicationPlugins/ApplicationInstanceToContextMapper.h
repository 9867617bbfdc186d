#pragma once

#include <Shared/GuiContexts/ReaderInterface.h>
#include <Shared/GuiContexts/Type.h>

#include <Utilities/ApplicationPlugins/ApplicationPluginInterface.h>

#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <functional>
#include <memory>

namespace Utilities::ApplicationPlugins {

// One instance of Application per GUI context and identification, however often a module is
// asked to load it. The registry is process-wide per Application; the creator runs outside its
// lock, so two racing first calls may both create, and the one stored last stays.
template<typename Application> class ApplicationInstanceToContextMapper
{
public:
    using Creator = std::function<std::shared_ptr<ApplicationPluginInterface>(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &)>;

    // Without creator the fallback made by Application's constructor on the context alone.
    static std::shared_ptr<ApplicationPluginInterface>
    createContext(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                  const QString &identification, const Creator &creator)
    {
        const QString key = getKey(context, identification);
        Registry &registry = getRegistry();
        {
            const QMutexLocker locker(&registry.mutex);
            const auto found = registry.instances.constFind(key);
            if (found != registry.instances.constEnd())
                return found.value();
        }
        const std::shared_ptr<ApplicationPluginInterface> instance =
            creator ? creator(context) : std::shared_ptr<Application>(new Application(context));
        const QMutexLocker locker(&registry.mutex);
        registry.instances.insert(key, instance);
        return instance;
    }

    // False when nothing was registered for the context and identification.
    static bool releaseContext(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                               const QString &identification)
    {
        const QString key = getKey(context, identification);
        Registry &registry = getRegistry();
        const QMutexLocker locker(&registry.mutex);
        return registry.instances.remove(key) > 0;
    }

private:
    struct Registry
    {
        QMutex mutex;
        QMap<QString, std::shared_ptr<ApplicationPluginInterface>> instances;
    };

    static Registry &getRegistry()
    {
        static Registry registry;
        return registry;
    }

    static QString getKey(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                          const QString &identification)
    {
        const QStringList base =
            context ? context->getGuiContextByType(static_cast<Shared::GuiContexts::Type>(0))
                    : QStringList();
        return base.join(QString()) + identification;
    }
};

} // namespace Utilities::ApplicationPlugins
