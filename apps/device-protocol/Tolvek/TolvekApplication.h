#pragma once

#include <CommonDRELM/ConnectionStatus.h>

#include <Shared/Communication/Connections/Connection.h>

#include <Utilities/ApplicationPlugins/ApplicationInstanceToContextMapper.h>
#include <Utilities/ApplicationPlugins/ApplicationPlugin.h>
#include <Utilities/ApplicationStatusEventProvider.h>

// The module object of the device protocol module, an application without widgets. It installs
// the connection manager of the test sets (class "dac", series "dac_drelm_1", URL schemes
// "dacdrelm1" and "dac" over TCP), gives every new connection its DacDeviceControl in
// <modules>/drelm/connections/<id>/control and mirrors each connection's status and close reason
// there.
class TolvekApplication
    : public Utilities::ApplicationStatusEventProvider,
      public Utilities::ApplicationPlugins::ApplicationPlugin,
      public Utilities::ApplicationPlugins::ApplicationInstanceToContextMapper<TolvekApplication>
{
    Q_OBJECT

public:
    explicit TolvekApplication(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~TolvekApplication() override;

    QString getApplicationName() override;
    void handleChangedApplicationStatus(const QString &status) override;

    // The transport of both schemes: host and port of the URL and the time-out (seconds) of its
    // query "timeout=<seconds>", 30 without one. Null, with a warning, for a URL without port.
    static Shared::Communication::Connections::ConnectionPtr
    createTcpConnection(const QVariant &connectData);

public Q_SLOTS:
    void onNewConnection(const QString &connectionId);
    void onDeviceConnectStatusChanged(const QString &connectionId,
                                      const CommonDRELM::ConnectionStatus &status);
    void onDeviceDisconnected(const QString &connectionId, const QVariant &reason);
    // The operator's disconnect or suspend: the link does not open the connection again.
    void onCloseRequested(const QString &connectionId);

private:
    QString connectionPath(const QString &connectionId, const QString &name) const;
};
