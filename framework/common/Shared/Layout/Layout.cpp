/*
 * Pairs a layout specification with a layout instance as one value. Both are handed out by value,
 * and equality and validity each depend on both halves.
 */
#include "Layout.h"

namespace Shared::Layout {

Layout::Layout(const LayoutSpecification &specification, const LayoutInstance &instance)
    : m_specification(specification), m_instance(instance)
{}

Layout::Layout(const Layout &other) = default;

Layout &Layout::operator=(const Layout &other) = default;

Layout::~Layout() = default;

bool Layout::operator==(const Layout &other) const
{
    // Comparing an object with itself skips the comparison of the two halves.
    return this == &other ||
           (m_specification == other.m_specification && m_instance == other.m_instance);
}

LayoutSpecification Layout::getLayoutSpecification() const
{
    return m_specification;
}

LayoutInstance Layout::getLayoutInstance() const
{
    return m_instance;
}

bool Layout::isValidLayout() const
{
    return m_specification.isValidLayoutSpecification() && m_instance.isValidLayoutInstance();
}

} // namespace Shared::Layout
