#pragma once

#include <Bramlet/AppConfig/Backends/Backend.h>

namespace Bramlet::AppConfig::Backends {

// Reads a constraints file (INI text): each section defines one validation of the type its key
// "Type" names, registered under the section's name and kept as a child of the backend node
// with the section's keys as its children. Nothing is saved.
class ConstraintsBackend : public Backend
{
    Q_OBJECT

public:
    explicit ConstraintsBackend(const BackendCreateData &data);

    static const QStringList &GetTypeNameList();
    static Backend::Ptr create(const BackendCreateData &data);

    QStringList getTypeNames() const override;
    // Builds the validations on the calling thread; pool and point are not used. True when at
    // least one section was taken (a section without "Type" counts, unmade).
    bool loadAttributes(Notification::ThreadPool &pool,
                        const Notification::CreatePoint &waitPoint) override;
    // False: nothing is written back.
    bool saveAttributes() override;

protected:
    ~ConstraintsBackend() override;

private:
    bool buildValidation(const Shared::Hierarchy::HierarchyNode::Ptr &section);
};

} // namespace Bramlet::AppConfig::Backends
