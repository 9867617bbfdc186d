#pragma once

#include "utils/CreatorRepository.h"

#include <Shared/Diagrams/Interfaces/CustomPickerClassRepositoryInterface.h>
#include <Shared/Diagrams/Interfaces/ToolProviderRepositoryInterface.h>

namespace ToolsProvider {

class ToolProviderFactory
    : public ::utils::CreatorFactory<ToolProviderFactory,
                                     Shared::Diagrams::Interfaces::ToolProviderRepositoryInterface>
{};

class CustomPickerClassFactory
    : public ::utils::CreatorFactory<
          CustomPickerClassFactory,
          Shared::Diagrams::Interfaces::CustomPickerClassRepositoryInterface>
{};

// The tool providers by name; a creator gets the name in lower case.
class ToolProviderRepository
    : public ::utils::CreatorRepository<
          Shared::Diagrams::Interfaces::ToolProviderRepositoryInterface, ToolProviderFactory>
{
public:
    explicit ToolProviderRepository(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
        : CreatorRepository(context, ::utils::Keys::ToolProviderRepository(), true)
    {}
};

// The custom picker classes by name; a creator gets the name in lower case.
class CustomPickerClassRepository
    : public ::utils::CreatorRepository<
          Shared::Diagrams::Interfaces::CustomPickerClassRepositoryInterface,
          CustomPickerClassFactory>
{
public:
    explicit CustomPickerClassRepository(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
        : CreatorRepository(context, ::utils::Keys::CustomPickerRepository(), true)
    {}
};

} // namespace ToolsProvider
