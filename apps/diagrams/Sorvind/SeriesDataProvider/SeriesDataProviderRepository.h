#pragma once

#include "utils/CreatorRepository.h"

#include <Shared/Diagrams/Interfaces/SeriesDataProviderRepositoryInterface.h>

namespace SeriesDataProvider {

// The data providers by name; a creator gets the name as requested.
class SeriesDataProviderRepository
    : public ::utils::CreatorRepository<
          Shared::Diagrams::Interfaces::SeriesDataProviderRepositoryInterface>
{
public:
    explicit SeriesDataProviderRepository(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
        : CreatorRepository(context, ::utils::Keys::DataProviderRepository(), false)
    {}
};

} // namespace SeriesDataProvider
