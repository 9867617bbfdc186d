// The seven exports through which the main program (applications and layout elements) and the
// measurement logic (step types) find the module.
#include "PellwickApplication.h"

#include <Utilities/ApplicationModules/ApplicationModuleExports.h>
#include <Utilities/ApplicationPlugins/ApplicationIdentificationsContainer.h>
#include <Utilities/MeasurementLogic/StepTypePluginExports.h>

namespace {

void PellwickRegisterApplications(const Shared::GuiContexts::ReaderInterface::ConstPtr &)
{
    PellwickApplication::LoadFromSearchPath();
}

} // namespace

SUITE_APPLICATION_MODULE_LAYOUT_EXPORTS()
SUITE_STEP_TYPE_PLUGIN_EXPORTS()
SUITE_APPLICATION_CONTAINER_EXPORTS(PellwickRegisterApplications)
