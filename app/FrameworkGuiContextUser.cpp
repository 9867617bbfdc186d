#include "FrameworkGuiContextUser.h"

#include <Shared/GuiContexts/GuiContexts.h>

FrameworkGuiContextUser::FrameworkGuiContextUser()
    : Utilities::GuiContextVisitor(std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
          QStringList{QStringLiteral("gui")}))
{}

FrameworkGuiContextUser::~FrameworkGuiContextUser() = default;
