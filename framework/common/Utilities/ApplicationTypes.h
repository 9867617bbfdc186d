#pragma once

namespace Utilities {

// The kind of an application module; the main program and the modules exchange these values.
enum ApplicationType : int { LayoutApplication = 1, ServiceApplication = 2, ModuleApplication = 3 };

// The widgets a module may offer; other values name no widget. Fixed types: values from
// modules may lie outside the enumerators.
enum ApplicationWidgetType : int { Control = 1, Main = 2, Settings = 3 };

} // namespace Utilities
