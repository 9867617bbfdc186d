#include "LayoutElementsFactory.h"

namespace Shared {

template class Factory<Shared::Layout::QWidgetPtr, QString, Shared::Layout::QWidgetPtr,
                       Shared::Layout::CreateLayoutElementFunction>;

} // namespace Shared

namespace Shared::Layout {

namespace {

// The factory travels through configuration attributes, looked up by its type name.
void LayoutElementsFactoryRegisterMetaType()
{
    static const int type =
        qRegisterMetaType<LayoutElementsFactoryPtr>("Shared::Layout::LayoutElementsFactoryPtr");
    Q_UNUSED(type)
}

} // namespace

LayoutElementsFactory::LayoutElementsFactory() : QObject(nullptr)
{
    LayoutElementsFactoryRegisterMetaType();
}

LayoutElementsFactory::LayoutElementsFactory(const LayoutElementsFactory &other)
    : QObject(nullptr), Factory()
{
    LayoutElementsFactoryRegisterMetaType();
    if (&other == this)
        return;
    const QHash<QString, CreateLayoutElementFunction> products = other.getRegisteredProducts();
    for (auto it = products.constBegin(); it != products.constEnd(); ++it) {
        if (registerProduct(it.key(), it.value()))
            Q_EMIT newLayoutElementRegistered(it.key());
    }
}

LayoutElementsFactory &LayoutElementsFactory::operator=(const LayoutElementsFactory &other)
{
    Factory::operator=(other);
    return *this;
}

LayoutElementsFactory::~LayoutElementsFactory() = default;

bool LayoutElementsFactory::registerLayoutElement(const QString &name,
                                                  const CreateLayoutElementFunction &creator)
{
    const bool registered = registerProduct(name, creator);
    if (registered)
        Q_EMIT newLayoutElementRegistered(name);
    return registered;
}

bool LayoutElementsFactory::unregisterLayoutElement(const QString &name)
{
    const bool unregistered = unregisterProduct(name);
    if (unregistered)
        Q_EMIT existingLayoutElementUnRegistered(name);
    return unregistered;
}

QWidgetPtr LayoutElementsFactory::createProduct(
    const QString &name, const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
    const Orientation &orientation) const
{
    const CreateLayoutElementFunction creator = getRegisteredProducts().value(name);
    return creator ? creator(context, orientation) : QWidgetPtr();
}

} // namespace Shared::Layout
