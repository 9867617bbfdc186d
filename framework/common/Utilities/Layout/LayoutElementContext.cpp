/*
 * Builds an element's context by giving the base class a suffix for three context types: with the
 * name "logo", versions and widgets get "logo", and applications gets LayoutInstancesKey()
 * followed by "logo".
 */
#include "LayoutElementContext.h"

#include <Utilities/Layout/LayoutPaths.h>

namespace Utilities::Layout {

LayoutElementContext::LayoutElementContext(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &parent, const QString &name)
    : Shared::GuiContexts::SuffixedGuiContexts(
          parent, {{Shared::GuiContexts::Versions, {name}},
                   {Shared::GuiContexts::Widgets, {name}},
                   {Shared::GuiContexts::Applications, {LayoutInstancesKey(), name}}})
{}

LayoutElementContext::LayoutElementContext(const LayoutElementContext &other) = default;

LayoutElementContext &LayoutElementContext::operator=(const LayoutElementContext &other) = default;

LayoutElementContext::~LayoutElementContext() = default;

} // namespace Utilities::Layout
