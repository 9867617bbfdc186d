#pragma once

#include <Shared/Export.h>
#include <Shared/Layout/LayoutInstance.h>
#include <Shared/Layout/LayoutSpecification.h>

#include <memory>

namespace Shared::Layout {

// One page: its grid and the elements that fill it, joined by position name.
class QUENBY_EXPORT Layout
{
public:
    Layout(const LayoutSpecification &specification, const LayoutInstance &instance);
    Layout(const Layout &other);
    Layout &operator=(const Layout &other);
    virtual ~Layout();

    bool operator==(const Layout &other) const;

    LayoutSpecification getLayoutSpecification() const;
    LayoutInstance getLayoutInstance() const;
    // Both halves are valid.
    bool isValidLayout() const;

private:
    LayoutSpecification m_specification;
    LayoutInstance m_instance;
};

using LayoutConstPtr = std::shared_ptr<const Layout>;

} // namespace Shared::Layout
