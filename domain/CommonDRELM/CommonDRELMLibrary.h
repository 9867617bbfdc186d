#pragma once

#include <Shared/Localization/TranslationResourceLoader.h>
#include <Shared/ProjectInformation/ProjectInformationInterface.h>
#include <Utilities/ApplicationPlugins/LayoutElementProvider.h>

#include <QFileInfo>

namespace Shared::VersionInformation {
class VersionInformation;
}

// The library as a whole: one static object installs its translations while it is loaded and
// marks the library as a provider of layout elements.
class CommonDRELMLibrary : public Shared::Localization::TranslationResourceLoader,
                           public Utilities::ApplicationPlugins::LayoutElementProvider
{
    Q_OBJECT
    Q_INTERFACES(Utilities::ApplicationPlugins::LayoutElementProvider)

public:
    CommonDRELMLibrary();
    ~CommonDRELMLibrary() override;
};

namespace CommonDRELM {

// The library file this code was loaded from; empty when it cannot be found.
QFileInfo GetLibraryFileInfo();

// The project information the library hands to the main program, from its version texts:
// priority 100, titled "<product> - <version>", the legal notice "© <holder> <company>".
std::shared_ptr<Shared::ProjectInformation::ProjectInformationInterface>
MakeProjectInformation(const Shared::VersionInformation::VersionInformation &version);

} // namespace CommonDRELM

extern "C" {

// The main program asks every layout plug-in for its project information and keeps the one of
// highest priority. Fills result and returns 0.
Q_DECL_EXPORT int loadProjectInformation(
    std::shared_ptr<Shared::ProjectInformation::ProjectInformationInterface> *result);
}
