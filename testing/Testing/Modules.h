#pragma once

// A module of the build's plug-in folder, loaded through its export as the main program loads
// it. Header only: its users see the module interface through the framework, which they link.
#include <Utilities/ApplicationPlugins/ApplicationPluginInterface.h>

#include "Testing/Helpers.h"

#include <QLibrary>

#include <memory>

namespace Testing {

using ModulePtr = std::shared_ptr<Utilities::ApplicationPlugins::ApplicationPluginInterface>;
using LoadModuleFunction = int (*)(const Shared::GuiContexts::ReaderInterface::ConstPtr &,
                                   const QString &, ModulePtr *);

// The loader of lib/plugins/lib<name>.so; null when the library does not load or lacks it. The
// library stays loaded for the process.
inline LoadModuleFunction ModuleLoader(const QString &name)
{
    QLibrary library(BuildPath(QStringLiteral("lib/plugins/lib%1.so").arg(name)));
    return library.load() ? reinterpret_cast<LoadModuleFunction>(
                                library.resolve("loadApplicationByIdentification"))
                          : nullptr;
}

} // namespace Testing
