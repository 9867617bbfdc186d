/*
 * Turns the sections of an INI text into validation objects. A load parses the file named by the
 * create data, builds a temporary node tree for each section and hands the section's node to
 * buildValidation, which asks the validation repository for an object, fills it, registers it
 * there and hangs it below this backend. The temporary tree is only a carrier between the parser
 * and the repository.
 */
#include "ConstraintsBackend.h"

#include <Bramlet/AppConfig/Attributes/Attribute.h>
#include <Bramlet/AppConfig/Backends/BackendSelfRegistration.h>
#include <Bramlet/AppConfig/Validation/AttributeValidationRepository.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/Core/HierarchyHelpers.h>

#include <Shared/Helpers/Helpers.h>

#include <QFile>

namespace Bramlet::AppConfig::Backends {

namespace {
// Runs during static initialisation, so the type names are known to the repository once the
// library is loaded. The number holds how many names were newly taken; the variable exists to give
// the call a place to run.
[[maybe_unused]] const int ConstraintsBackendRegistered =
    BackendSelfRegistration<ConstraintsBackend>().registerCreators(
        AppConfig::utils::RepositoryProvider::getInstance());
}

ConstraintsBackend::ConstraintsBackend(const BackendCreateData &data) : Backend(data)
{}

ConstraintsBackend::~ConstraintsBackend() = default;

const QStringList &ConstraintsBackend::GetTypeNameList()
{
    static const QStringList names = {QStringLiteral("constraint"), QStringLiteral("constraints")};
    return names;
}

Backend::Ptr ConstraintsBackend::create(const BackendCreateData &data)
{
    return Backend::Create<ConstraintsBackend>(data);
}

QStringList ConstraintsBackend::getTypeNames() const
{
    return GetTypeNameList();
}

bool ConstraintsBackend::saveAttributes()
{
    return false;
}

bool ConstraintsBackend::loadAttributes(Notification::ThreadPool &,
                                        const Notification::CreatePoint &)
{
    QFile file(getCreateData().data.toString());
    Shared::IniSections sections;
    if (!Shared::ParseIniFile(file, sections, QRegExp(QStringLiteral("="))))
        return false;
    int counted = 0;
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        // Nodes are given back through Release instead of delete, so the shared pointer needs its
        // own deleter.
        const Shared::Hierarchy::HierarchyNode::Ptr root(
            new Shared::Hierarchy::HierarchyNodeInstance(),
            [](Shared::Hierarchy::HierarchyNodeInstance *node) {
                Shared::Hierarchy::HierarchyNode::Release(node);
            });
        for (auto key = section.value().cbegin(); key != section.value().cend(); ++key) {
            Core::AddAttributeByRelativePath(
                root, root->getNodePath()->getPathFromPathElements({section.key(), key.key()}),
                key.value().toString());
        }
        if (buildValidation(root->findChildByRelativePath(section.key())))
            ++counted;
    }
    return counted > 0;
}

bool ConstraintsBackend::buildValidation(const Shared::Hierarchy::HierarchyNode::Ptr &section)
{
    // A section without keys added no node to the temporary tree, so it arrives here as null and
    // is not counted.
    if (!section)
        return false;
    const auto typeAttribute = std::dynamic_pointer_cast<Attributes::Attribute>(
        section->findChildByRelativePath(QStringLiteral("Type")));
    if (!typeAttribute)
        return true;
    auto *repository = Validation::AttributeValidationRepository::getInstance();
    const auto validation =
        repository->createValidation(typeAttribute->getValue<QString>(QString()), section->getId());
    if (!validation)
        return false;
    for (const auto &child : section->getChildren(false)) {
        if (!validation->addChild(child, nullptr))
            return false;
    }
    // Registration comes first: a validation that the repository refuses does not become a child
    // of this backend.
    return repository->registerValidation(validation) && addChild(validation, nullptr);
}

} // namespace Bramlet::AppConfig::Backends
