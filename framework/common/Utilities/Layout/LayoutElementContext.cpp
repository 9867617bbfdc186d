#include "LayoutElementContext.h"

namespace Utilities::Layout {

LayoutElementContext::LayoutElementContext(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &parent, const QString &name)
    : Shared::GuiContexts::SuffixedGuiContexts(
          parent, {{Shared::GuiContexts::Versions, {name}},
                   {Shared::GuiContexts::Widgets, {name}},
                   {Shared::GuiContexts::Applications, {QStringLiteral("instances"), name}}})
{}

LayoutElementContext::LayoutElementContext(const LayoutElementContext &other) = default;

LayoutElementContext &LayoutElementContext::operator=(const LayoutElementContext &other) = default;

LayoutElementContext::~LayoutElementContext() = default;

} // namespace Utilities::Layout
