/*
 * Declares the plugin class that ties the log browser's two widgets to a GUI context. The mapper
 * base is instantiated with this class, so its template argument must follow a renaming.
 */
#pragma once

#include <Utilities/ApplicationPlugins/ApplicationInstanceToContextMapper.h>
#include <Utilities/ApplicationPlugins/ApplicationPlugin.h>

// The log messages browser: one service application per GUI context.
class LorrimetApplication
    : public Utilities::ApplicationPlugins::ApplicationPlugin,
      public Utilities::ApplicationPlugins::ApplicationInstanceToContextMapper<LorrimetApplication>
{
public:
    explicit LorrimetApplication(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~LorrimetApplication() override;

    QString getApplicationName() override;
};
