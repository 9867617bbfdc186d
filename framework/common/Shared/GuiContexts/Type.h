#pragma once

namespace Shared::GuiContexts {

// The kinds of place a module keeps things below in the configuration tree.
enum Type : int {
    Versions = 1,
    Widgets = 2,
    Navigation = 3,
    Modules = 4,
    Settings = 5,
    Resources = 6,
    Applications = 7
};

} // namespace Shared::GuiContexts
