#pragma once

#include <Utilities/ApplicationPlugins/ApplicationInstanceToContextMapper.h>
#include <Utilities/ApplicationPlugins/ApplicationPlugin.h>

// The data browser: one service application per GUI context.
class DorvailApplication
    : public Utilities::ApplicationPlugins::ApplicationPlugin,
      public Utilities::ApplicationPlugins::ApplicationInstanceToContextMapper<DorvailApplication>
{
public:
    explicit DorvailApplication(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~DorvailApplication() override;

    QString getApplicationName() override;
};
