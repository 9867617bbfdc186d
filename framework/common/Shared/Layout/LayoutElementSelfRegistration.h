#pragma once

#include <Shared/Export.h>
#include <Shared/Layout/LayoutElementsFactory.h>
#include <Shared/Logging/LogHandler.h>

#include <QStringList>

namespace Shared::Layout {

// The exports of a module that provides layout elements, as the host calls them.
using RegisterLayoutElementsFunction = int (*)(const LayoutElementsFactoryPtr &factory);
using UnregisterLayoutElementsFunction = int (*)(const LayoutElementsFactoryPtr &factory);

// Registers in the host's factory, for every name of the source, a creator that looks the name up
// in the source when it is called (null once the source no longer has the name or is gone); the
// number of names the host took. 0 for a null host.
QUENBY_EXPORT int RegisterLayoutElementsFromFactory(const LayoutElementsFactoryPtr &host,
                                                    LayoutElementsFactory *source);
// Removes every name of the source from the host's factory; the number removed. 0 for a null host.
QUENBY_EXPORT int UnregisterLayoutElementsFromFactory(const LayoutElementsFactoryPtr &host,
                                                      const LayoutElementsFactory *source);

// The element factory of the module that includes this header. Hidden, so every module has its
// own; made on first use and destroyed when the module is unloaded.
inline Q_DECL_HIDDEN LayoutElementsFactory &GetModuleLayoutElementsFactory()
{
    static LayoutElementsFactory factory;
    return factory;
}

inline Q_DECL_HIDDEN void SetModuleLogIdentificationOnce()
{
    static const bool set = [] {
        Shared::Logging::LogHandler::SetLogIdentification(QStringLiteral(MODULE_NAME));
        return true;
    }();
    Q_UNUSED(set)
}

// The bodies of a module's registerLayoutElements and unregisterLayoutElements exports.
inline Q_DECL_HIDDEN int RegisterModuleLayoutElements(const LayoutElementsFactoryPtr &host)
{
    SetModuleLogIdentificationOnce();
    return RegisterLayoutElementsFromFactory(host, &GetModuleLayoutElementsFactory());
}

inline Q_DECL_HIDDEN int UnregisterModuleLayoutElements(const LayoutElementsFactoryPtr &host)
{
    SetModuleLogIdentificationOnce();
    return UnregisterLayoutElementsFromFactory(host, &GetModuleLayoutElementsFactory());
}

// One static object per element class of a module: registers a creator of T, made from
// (context, orientation) without parent, under each name in the module's factory while the
// module loads. A name taken already keeps its first creator. The names stay registered until the
// module's factory goes with the module.
template<typename T> class LayoutElementSelfRegistration
{
public:
    explicit LayoutElementSelfRegistration(const QStringList &names)
        : m_names(names)
        , m_creator([](const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
                       const Orientation &orientation) {
            return QWidgetPtr(new T(context, orientation));
        })
    {
        LayoutElementsFactory &factory = GetModuleLayoutElementsFactory();
        for (const QString &name : m_names)
            factory.registerProduct(name, m_creator);
    }

    LayoutElementSelfRegistration(const LayoutElementSelfRegistration &) = delete;
    LayoutElementSelfRegistration &operator=(const LayoutElementSelfRegistration &) = delete;

private:
    QStringList m_names;
    CreateLayoutElementFunction m_creator;
};

} // namespace Shared::Layout
