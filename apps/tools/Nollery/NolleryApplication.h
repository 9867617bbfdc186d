/*
 * Declares the plugin class that brings the notification viewer's two widgets into a GUI context.
 * The mapper base takes this class as its template argument, which has to match the class name.
 */
#pragma once

#include <Utilities/ApplicationPlugins/ApplicationInstanceToContextMapper.h>
#include <Utilities/ApplicationPlugins/ApplicationPlugin.h>

// The notification viewer: one service application per GUI context.
class NolleryApplication
    : public Utilities::ApplicationPlugins::ApplicationPlugin,
      public Utilities::ApplicationPlugins::ApplicationInstanceToContextMapper<NolleryApplication>
{
public:
    explicit NolleryApplication(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~NolleryApplication() override;

    QString getApplicationName() override;
};
