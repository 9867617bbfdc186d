/*
 * Fixes the product type of the creator repository to series data providers and adds no functions,
 * so callers use those of the base.
 */
#pragma once

#include <Shared/Diagrams/Interfaces/CreatorRepositoryInterface.h>
#include <Shared/Diagrams/Interfaces/SeriesDataProviderInterface.h>
#include <Shared/Export.h>

#include <QMetaType>

#include <memory>

namespace Shared::Diagrams::Interfaces {

// The data-provider repository: hands the creator the name as requested.
class QUENBY_INTERFACE SeriesDataProviderRepositoryInterface
    : public CreatorRepositoryInterface<SeriesDataProviderInterface>
{
protected:
    // Pure, so this class stays abstract whatever the base implements.
    ~SeriesDataProviderRepositoryInterface() override = 0;
};

inline SeriesDataProviderRepositoryInterface::~SeriesDataProviderRepositoryInterface()
{}

using SeriesDataProviderRepositoryInterfacePtr =
    std::shared_ptr<SeriesDataProviderRepositoryInterface>;
using SeriesDataProviderRepositoryInterfaceConstPtr =
    std::shared_ptr<const SeriesDataProviderRepositoryInterface>;

} // namespace Shared::Diagrams::Interfaces

// The macro specialises a Qt template, so it has to stand outside the project's namespace.
Q_DECLARE_METATYPE(Shared::Diagrams::Interfaces::SeriesDataProviderRepositoryInterfacePtr)
