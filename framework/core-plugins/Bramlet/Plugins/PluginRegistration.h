#pragma once

#include <Bramlet/Core/PluginDiscovery.h>

#include <QString>

namespace Bramlet::Plugins {

// The first step of every register export of a plug-in: true when the core passed the
// interface hash the plug-in was built with; then the plug-in's version information is
// appended to the list. A foreign hash is logged and nothing is appended.
bool AcceptPluginRegistration(Core::VersionInformationList *versions, const QString &hash);

} // namespace Bramlet::Plugins
