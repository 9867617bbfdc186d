// The module's exports; only the module compiles them, its tests load the module.
#include "SorvindApplication.h"

#include <Utilities/ApplicationModules/ApplicationModuleExports.h>

SUITE_APPLICATION_MODULE_EXPORTS(SorvindApplication)
SUITE_APPLICATION_MODULE_LAYOUT_EXPORTS()
