// A module that provides layout elements: one class under two names, one under a single name, and
// a late class whose name is taken already.
#include <Shared/GuiContexts/ReaderInterface.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Layout/LayoutElementWidget.h>

namespace LayoutElementsTestModule {
namespace {

// Tells which class made it and what it was made with.
class ModuleElement : public Shared::Layout::LayoutElementWidget
{
public:
    // The null parent passed to the base makes the element a child of the orientation's container.
    // The class name and element name are stored as dynamic properties, so they can be read
    // through a plain QWidget without access to these local classes.
    ModuleElement(const char *className,
                  const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
                  const Shared::Layout::Orientation &orientation)
        : LayoutElementWidget(orientation, nullptr)
    {
        setProperty("elementClass", QString::fromLatin1(className));
        setProperty("elementName", getOrientation().elementName);
        // Without a context the property stays unset and reads as an invalid QVariant. With one, a
        // path such as {"a", "b"} is stored as "a.b".
        if (context) {
            setProperty("widgetsContext",
                        context->getGuiContextByType(Shared::GuiContexts::Widgets).join('.'));
        }
    }
};

class RawElement : public ModuleElement
{
public:
    RawElement(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
               const Shared::Layout::Orientation &orientation)
        : ModuleElement("raw", context, orientation)
    {}
};

class GaugeElement : public ModuleElement
{
public:
    GaugeElement(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
                 const Shared::Layout::Orientation &orientation)
        : ModuleElement("gauge", context, orientation)
    {}
};

class LateElement : public ModuleElement
{
public:
    LateElement(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
                const Shared::Layout::Orientation &orientation)
        : ModuleElement("late", context, orientation)
    {}
};

// Constructed when the module is loaded, before its exported functions can be called.
const Shared::Layout::LayoutElementSelfRegistration<RawElement>
    RawRegistration({QStringLiteral("RawData"), QStringLiteral("ShotData")});
const Shared::Layout::LayoutElementSelfRegistration<GaugeElement>
    GaugeRegistration({QStringLiteral("Gauge")});
// Objects of one file are constructed in the order of their definitions, so this one comes after
// RawRegistration, which lists RawData too.
const Shared::Layout::LayoutElementSelfRegistration<LateElement>
    LateRegistration({QStringLiteral("RawData")});

} // namespace
} // namespace LayoutElementsTestModule

extern "C" {

// C linkage keeps the symbol name unmangled, so it can be looked up by name in the loaded library.
// The argument is still a C++ type, so the caller and this module must agree on its layout.
Q_DECL_EXPORT int registerLayoutElements(const Shared::Layout::LayoutElementsFactoryPtr &factory)
{
    return Shared::Layout::RegisterModuleLayoutElements(factory);
}

Q_DECL_EXPORT int unregisterLayoutElements(const Shared::Layout::LayoutElementsFactoryPtr &factory)
{
    return Shared::Layout::UnregisterModuleLayoutElements(factory);
}
}
