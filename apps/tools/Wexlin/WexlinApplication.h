#pragma once

#include <Utilities/ApplicationPlugins/ApplicationInstanceToContextMapper.h>
#include <Utilities/ApplicationPlugins/ApplicationPlugin.h>
#include <Utilities/ApplicationPlugins/LayoutElementProvider.h>

#include <QObject>
#include <QStringList>

// The device-update resource module: a background application that registers the resource file
// "DeviceUpdates.frf" when the main program found it but left it unregistered, and unregisters it
// again when it goes.
class WexlinApplication
    : public QObject,
      public Utilities::ApplicationPlugins::ApplicationPlugin,
      public Utilities::ApplicationPlugins::ApplicationInstanceToContextMapper<WexlinApplication>,
      public Utilities::ApplicationPlugins::LayoutElementProvider
{
    Q_OBJECT
    Q_INTERFACES(Utilities::ApplicationPlugins::LayoutElementProvider)

public:
    explicit WexlinApplication(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~WexlinApplication() override;

    QString getApplicationName() override;

private:
    void registerDeviceUpdates();

    QStringList m_registeredResourceFiles;
};
