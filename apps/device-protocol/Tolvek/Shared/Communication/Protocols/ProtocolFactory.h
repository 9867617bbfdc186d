#pragma once

#include <Shared/Communication/Protocols/Protocol.h>
#include <Shared/Communication/Protocols/ProtocolVersion.h>
#include <Shared/Factory.h>
#include <Shared/Singleton.h>

#include <functional>
#include <memory>

namespace Shared::Communication::Protocols {

using ProtocolCreator = std::function<std::shared_ptr<Protocol>()>;

// The protocol versions of this module by version text, filled while the module loads. Every
// lookup makes a new protocol object.
class ProtocolFactory
    : public Singleton<ProtocolFactory>,
      public Factory<Protocol, ProtocolVersion, std::shared_ptr<Protocol>, ProtocolCreator>
{
public:
    // An empty pointer for a version that is not registered.
    std::shared_ptr<Protocol> createProtocol(const ProtocolVersion &version) const
    {
        const ProtocolCreator creator = getRegisteredProducts().value(version);
        return creator ? creator() : std::shared_ptr<Protocol>();
    }

protected:
    ProtocolFactory() = default;
    ~ProtocolFactory() override = default;
};

// A static object per protocol version class registers it under its version text; a text
// registered already keeps its first creator.
template<typename VersionClass> class ProtocolSelfregistration
{
public:
    explicit ProtocolSelfregistration(const QString &version) : m_versions{version}
    {
        for (const QString &text : m_versions)
            ProtocolFactory::getInstance()->registerProduct(ProtocolVersion(text), [text] {
                return std::shared_ptr<Protocol>(
                    std::make_shared<VersionClass>(ProtocolVersion(text), QStringList()));
            });
    }
    virtual ~ProtocolSelfregistration() = default;

private:
    QStringList m_versions;
};

} // namespace Shared::Communication::Protocols
