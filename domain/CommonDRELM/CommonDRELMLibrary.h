#pragma once

#include <CommonDRELM/Export.h>

#include <Shared/Localization/TranslationResourceLoader.h>
#include <Shared/ProjectInformation/ProjectInformationInterface.h>

namespace Shared::VersionInformation {
class VersionInformation;
}

// The library as a whole: one static object installs its translations while it is loaded.
class CommonDRELMLibrary : public Shared::Localization::TranslationResourceLoader
{
    Q_OBJECT

public:
    CommonDRELMLibrary();
    ~CommonDRELMLibrary() override;
};

namespace CommonDRELM {

// The project information the library hands to the main program, from its version texts:
// priority 100, titled "<product> - <version>", the legal notice "© <holder> <company>".
TRASTOR_EXPORT std::shared_ptr<Shared::ProjectInformation::ProjectInformationInterface>
MakeProjectInformation(const Shared::VersionInformation::VersionInformation &version);

} // namespace CommonDRELM

extern "C" {

// The main program asks every layout plug-in for its project information and keeps the one of
// highest priority. Fills result and returns 0.
Q_DECL_EXPORT int loadProjectInformation(
    std::shared_ptr<Shared::ProjectInformation::ProjectInformationInterface> *result);
}
