#pragma once

#include <Shared/Export.h>

#include <QtPlugin>

namespace Utilities::ApplicationPlugins {

// Marks the objects of modules and libraries that provide layout elements; it has no operations.
class QUENBY_INTERFACE LayoutElementProvider
{
public:
    virtual ~LayoutElementProvider() = default;
};

} // namespace Utilities::ApplicationPlugins

Q_DECLARE_INTERFACE(Utilities::ApplicationPlugins::LayoutElementProvider,
                    "Utilities::ApplicationPlugins::LayoutElementProvider")
