#pragma once

#include <Utilities/ApplicationPlugins/ApplicationInstanceToContextMapper.h>
#include <Utilities/ApplicationPlugins/ApplicationPlugin.h>
#include <Utilities/ApplicationPlugins/LayoutElementProvider.h>

// The SSH console of the measurement device: one service application per GUI context.
class SkelvarApplication
    : public Utilities::ApplicationPlugins::ApplicationPlugin,
      public Utilities::ApplicationPlugins::ApplicationInstanceToContextMapper<SkelvarApplication>,
      public Utilities::ApplicationPlugins::LayoutElementProvider
{
public:
    explicit SkelvarApplication(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~SkelvarApplication() override;

    QString getApplicationName() override;
};
