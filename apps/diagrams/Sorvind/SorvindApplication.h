#pragma once

#include <Utilities/ApplicationPlugins/ApplicationInstanceToContextMapper.h>
#include <Utilities/ApplicationPlugins/ApplicationPlugin.h>
#include <Utilities/ApplicationPlugins/LayoutElementProvider.h>

// The diagram module's application object: a background application that, while it is made,
// loads the configured diagram specifications and publishes the diagram, data-provider,
// tool-provider and custom-picker repositories below <context type 0>.diagrams.
class SorvindApplication
    : public Utilities::ApplicationPlugins::ApplicationPlugin,
      public Utilities::ApplicationPlugins::ApplicationInstanceToContextMapper<SorvindApplication>,
      public Utilities::ApplicationPlugins::LayoutElementProvider
{
public:
    explicit SorvindApplication(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~SorvindApplication() override;

    QString getApplicationName() override;

private:
    void publishRepositories();
};
