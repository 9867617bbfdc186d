/*
 * Joins the plugin base, a context mapper parameterised with the class itself, and the layout
 * element provider into one module class. The template argument has to stay the class's own name,
 * so renaming the class means changing both.
 */
#pragma once

#include <Utilities/ApplicationPlugins/ApplicationInstanceToContextMapper.h>
#include <Utilities/ApplicationPlugins/ApplicationPlugin.h>
#include <Utilities/ApplicationPlugins/LayoutElementProvider.h>

// The basic layout elements' module offers one background application without widgets.
class BexmoorApplication
    : public Utilities::ApplicationPlugins::ApplicationPlugin,
      public Utilities::ApplicationPlugins::ApplicationInstanceToContextMapper<BexmoorApplication>,
      public Utilities::ApplicationPlugins::LayoutElementProvider
{
public:
    explicit BexmoorApplication(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~BexmoorApplication() override;

    QString getApplicationName() override;
};
