#pragma once

#include <Bramlet/AppConfig/Backends/Backend.h>

namespace Bramlet::AppConfig::Backends {

// A backend without a source: attributes are created below it at run time and live as long
// as the process; nothing is loaded or saved.
class MemoryBackend : public Backend
{
    Q_OBJECT

public:
    explicit MemoryBackend(const BackendCreateData &data);

    static const QStringList &GetTypeNameList();
    static Backend::Ptr create(const BackendCreateData &data);

    QStringList getTypeNames() const override;
    // False: nothing is saved.
    bool saveAttributes() override;

protected:
    ~MemoryBackend() override;

    bool loadAttributesCreateDataInternal(Attributes::AttributesCreateData &out) override;
};

} // namespace Bramlet::AppConfig::Backends
