#pragma once

namespace Shared {

// A polymorphic holder of one record; the deriving class guards access to it.
template<typename T> class PropertyContainer
{
public:
    explicit PropertyContainer(const T &properties = T()) : m_properties(properties) {}
    virtual ~PropertyContainer() = default;

protected:
    T &properties() { return m_properties; }
    const T &properties() const { return m_properties; }

private:
    T m_properties;
};

} // namespace Shared
