#pragma once

#include <Utilities/ApplicationPlugins/ApplicationInstanceToContextMapper.h>
#include <Utilities/ApplicationPlugins/ApplicationPlugin.h>

// The configuration browser: one service application per GUI context.
class CavellApplication
    : public Utilities::ApplicationPlugins::ApplicationPlugin,
      public Utilities::ApplicationPlugins::ApplicationInstanceToContextMapper<CavellApplication>
{
public:
    explicit CavellApplication(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~CavellApplication() override;

    QString getApplicationName() override;
};
