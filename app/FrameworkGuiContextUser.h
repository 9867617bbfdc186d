#pragma once

#include <Utilities/GuiContextVisitor.h>

// The main program's objects reach the configuration below "gui": every path of such an object
// begins with "gui" followed by the name of a context kind ("gui.settings...",
// "gui.applications...").
class FrameworkGuiContextUser : public Utilities::GuiContextVisitor
{
public:
    FrameworkGuiContextUser();
    ~FrameworkGuiContextUser() override;
};
