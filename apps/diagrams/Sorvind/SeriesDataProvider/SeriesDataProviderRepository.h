/*
 * Binds the generic creator factory and creator repository to the data-provider interface; the
 * behaviour comes from those base classes, and the constructor only hands them the context and the
 * data-provider key.
 */
#pragma once

#include "utils/CreatorRepository.h"

#include <Shared/Diagrams/Interfaces/SeriesDataProviderRepositoryInterface.h>

namespace SeriesDataProvider {

// The class passes itself to its base as a template argument, so it needs no body.
class SeriesDataProviderFactory
    : public ::utils::CreatorFactory<
          SeriesDataProviderFactory,
          Shared::Diagrams::Interfaces::SeriesDataProviderRepositoryInterface>
{};

// The data providers by name; a creator gets the name as requested.
class SeriesDataProviderRepository
    : public ::utils::CreatorRepository<
          Shared::Diagrams::Interfaces::SeriesDataProviderRepositoryInterface,
          SeriesDataProviderFactory>
{
public:
    explicit SeriesDataProviderRepository(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
        : CreatorRepository(context, ::utils::Keys::DataProviderRepository(), false)
    {}
};

} // namespace SeriesDataProvider
