// The exports through which the main program finds and makes the module object.
#include "TolvekApplication.h"

#include <Utilities/ApplicationModules/ApplicationModuleExports.h>

SUITE_APPLICATION_MODULE_EXPORTS(TolvekApplication)
