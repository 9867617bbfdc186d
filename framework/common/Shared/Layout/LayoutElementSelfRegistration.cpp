#include "LayoutElementSelfRegistration.h"

namespace Shared::Layout {

int RegisterLayoutElementsFromFactory(const LayoutElementsFactoryPtr &host,
                                      LayoutElementsFactory *source)
{
    if (!host || !source)
        return 0;
    // The forwarders are made here, in Quenby, so that they outlive the module that owns the
    // source; the guarded pointer tells them when the source went with its module.
    const QPointer<LayoutElementsFactory> guardedSource(source);
    int registered = 0;
    for (const QString &name : source->getRegisteredProductIdentifier()) {
        const CreateLayoutElementFunction forwarder =
            [guardedSource,
             name](const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
                   const Orientation &orientation) {
                return guardedSource ? guardedSource->createProduct(name, context, orientation)
                                     : QWidgetPtr();
            };
        if (host->registerLayoutElement(name, forwarder))
            ++registered;
    }
    return registered;
}

int UnregisterLayoutElementsFromFactory(const LayoutElementsFactoryPtr &host,
                                        const LayoutElementsFactory *source)
{
    if (!host || !source)
        return 0;
    int unregistered = 0;
    for (const QString &name : source->getRegisteredProductIdentifier()) {
        if (host->unregisterLayoutElement(name))
            ++unregistered;
    }
    return unregistered;
}

} // namespace Shared::Layout
