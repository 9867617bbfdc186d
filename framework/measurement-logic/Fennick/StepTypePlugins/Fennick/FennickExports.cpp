#include "FennickExports.h"

#include <Utilities/MeasurementLogic/StepTypePluginExports.h>

SUITE_STEP_TYPE_PLUGIN_EXPORTS()
