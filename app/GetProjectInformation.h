#pragma once

#include <Shared/GuiContexts/ReaderInterface.h>
#include <Shared/ProjectInformation/ProjectInformationInterface.h>

#include <QString>

#include <memory>

// The project information published at "<context>.project_information"; empty when there is
// none or it holds something else.
Shared::ProjectInformation::ProjectInformationInterfaceConstPtr
GetProjectInformation(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context);

// The dotted version alone without suffix, else the format filled with the dotted version, the
// separator and the suffix.
QString FormatVersionNumber(const Shared::ProjectInformation::SuffixedVersionNumber &version);
