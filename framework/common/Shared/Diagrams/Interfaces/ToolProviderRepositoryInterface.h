/*
 * Gives the creator repository wrappers named for tool providers. Registration takes a list of
 * names for one creator, while the later calls look up, remove or create by a single name; each
 * wrapper forwards to the base and returns its result unchanged.
 */
#pragma once

#include <Shared/Diagrams/Interfaces/CreatorRepositoryInterface.h>
#include <Shared/Diagrams/Interfaces/ToolProviderInterface.h>
#include <Shared/Export.h>

#include <QMetaType>

#include <memory>

namespace Shared::Diagrams::Interfaces {

// The tool-provider repository: hands the creator the name in lower case.
class QUENBY_INTERFACE ToolProviderRepositoryInterface
    : public CreatorRepositoryInterface<ToolProviderInterface>
{
public:
    bool registerToolProvider(const QStringList &names, const Creator &creator)
    {
        return registerCreator(names, creator);
    }
    bool unregisterToolProvider(const QString &name) { return unregisterCreator(name); }
    bool hasToolProvider(const QString &name) { return isRegistered(name); }
    QStringList getToolProviderNames() { return getRegisteredNames(); }
    ProductPtr createToolProvider(const QString &name) { return createByName(name); }

protected:
    ~ToolProviderRepositoryInterface() override = 0;
};

// Inline lets every source file that includes the header carry this definition without a clash at
// link time.
inline ToolProviderRepositoryInterface::~ToolProviderRepositoryInterface()
{}

using ToolProviderRepositoryInterfacePtr = std::shared_ptr<ToolProviderRepositoryInterface>;
using ToolProviderRepositoryInterfaceConstPtr =
    std::shared_ptr<const ToolProviderRepositoryInterface>;

} // namespace Shared::Diagrams::Interfaces

// Lets a QVariant carry the non-const shared pointer.
Q_DECLARE_METATYPE(Shared::Diagrams::Interfaces::ToolProviderRepositoryInterfacePtr)
