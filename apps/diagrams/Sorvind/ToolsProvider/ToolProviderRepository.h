#pragma once

#include "utils/CreatorRepository.h"

#include <Shared/Diagrams/Interfaces/CustomPickerClassRepositoryInterface.h>
#include <Shared/Diagrams/Interfaces/ToolProviderRepositoryInterface.h>

namespace ToolsProvider {

// The tool providers by name; a creator gets the name in lower case.
class ToolProviderRepository : public ::utils::CreatorRepository<
                                   Shared::Diagrams::Interfaces::ToolProviderRepositoryInterface>
{
public:
    explicit ToolProviderRepository(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
        : CreatorRepository(context, ::utils::Keys::ToolProviderRepository(), true)
    {}
};

// The custom picker classes by name; a creator gets the name in lower case.
class CustomPickerClassRepository
    : public ::utils::CreatorRepository<
          Shared::Diagrams::Interfaces::CustomPickerClassRepositoryInterface>
{
public:
    explicit CustomPickerClassRepository(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
        : CreatorRepository(context, ::utils::Keys::CustomPickerRepository(), true)
    {}
};

} // namespace ToolsProvider
