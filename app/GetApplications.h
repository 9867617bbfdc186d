#pragma once

#include <Utilities/ApplicationPlugins/ApplicationPluginInterface.h>

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}
namespace Utilities {
class GuiContextVisitor;
}

// The installed applications travel through the configuration repository in attributes
// "<applications context>.instances.<identification>.application".
Q_DECLARE_METATYPE(Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr)

// A second owner of the application for the attribute that publishes it: whichever thread drops
// its last reference (a repository thread deleting the attribute), the application's own
// reference is released in the GUI thread, since applications own widgets.
Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr ReleasedInGuiThread(
    const Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr &application);

// Every installed application, in the repository's order or, when sorted, by application order.
// Attributes that hold no application are logged and left out.
QList<Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr> GetApplications(
    Utilities::GuiContextVisitor &visitor,
    const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &repository,
    const bool &sorted);

// The installed application of the identification; empty when there is none.
Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr GetApplicationByIdentification(
    const QString &identification, Utilities::GuiContextVisitor &visitor,
    const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &repository);
