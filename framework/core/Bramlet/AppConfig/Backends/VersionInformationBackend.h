#pragma once

#include <Bramlet/AppConfig/Backends/Backend.h>

namespace Bramlet::AppConfig::Backends {

// Publishes the version information of one module (a VersionInformation record as data): one
// attribute per version key, the module's path and the whole record. Nothing is saved.
class VersionInformationBackend : public Backend
{
    Q_OBJECT

public:
    explicit VersionInformationBackend(const BackendCreateData &data);

    static const QStringList &GetTypeNameList();
    static Backend::Ptr create(const BackendCreateData &data);
    // The id of the record's meta type, registered under its full name.
    static int GetVersionInformationMetaTypeId();

    QStringList getTypeNames() const override;
    // False: nothing is saved.
    bool saveAttributes() override;

protected:
    ~VersionInformationBackend() override;

    // False when the data is no version information record.
    bool loadAttributesCreateDataInternal(Attributes::AttributesCreateData &out) override;
};

} // namespace Bramlet::AppConfig::Backends
