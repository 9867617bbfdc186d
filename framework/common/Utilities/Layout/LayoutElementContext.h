#pragma once

#include <Shared/Export.h>
#include <Shared/GuiContexts/GuiContexts.h>

namespace Utilities::Layout {

// The context of one layout element: the layout client's context with the versions and widgets
// paths one level deeper (followed by the name) and the applications paths followed by
// LayoutInstancesKey() and the name; every other type is the parent's. Each type is asked of the
// parent once and then kept.
class QUENBY_EXPORT LayoutElementContext : public Shared::GuiContexts::SuffixedGuiContexts
{
public:
    LayoutElementContext(const Shared::GuiContexts::ReaderInterface::ConstPtr &parent,
                         const QString &name);
    LayoutElementContext(const LayoutElementContext &other);
    LayoutElementContext &operator=(const LayoutElementContext &other);
    ~LayoutElementContext() override;
};

} // namespace Utilities::Layout
